#include "start/ConfigFiles.h"

#include <filesystem>

#include "common/DataError.h"
#include "common/Paths.h"
#include "common/SeqReader.h"
#include "common/SeqWriter.h"

namespace tv {

namespace {

constexpr Integer VK_SPACE = 32;
constexpr Integer VK_LEFT = 37;
constexpr Integer VK_UP = 38;
constexpr Integer VK_RIGHT = 39;
constexpr Integer VK_DOWN = 40;

// Reads `path` with `read`; on failure writes `defaults` with `write` and reports it.
template <typename Value, typename Read, typename Write>
Value LoadOrReplace(const std::string& path, Read read, Write write, const Value& defaults,
                    std::vector<std::string>& messages) {
    bool missing = !std::filesystem::exists(ResolvePath(path));
    if (!missing) {
        try {
            return read(path);
        } catch (const DataError& e) {
            messages.push_back(std::string(e.what()) + "; using the default settings");
        }
    }
    if (!write(path, defaults))
        messages.push_back(path + ": cannot write the default settings");
    return defaults;
}

}  // namespace

Options DefaultOptions() {
    Options o;
    for (int i = 1; i <= OPTION_COUNT; ++i) o.on[i] = true;
    return o;
}

KeyBindings DefaultKeyBindings() {
    KeyBindings k;
    k[KEY_FORWARD] = VK_UP;
    k[KEY_BACKWARD] = VK_DOWN;
    k[KEY_TURN] = VK_RIGHT;
    k[KEY_TURN_OTHER] = VK_LEFT;
    k[KEY_ATTACK] = KEY_LEFT_MOUSE;
    k[KEY_USE] = VK_SPACE;
    k[KEY_CAST] = KEY_RIGHT_MOUSE;
    return k;
}

Options ReadOptions(const std::string& path) {
    SeqReader reader = SeqReader::Open(path);
    Options o;
    for (int i = 1; i <= OPTION_COUNT; ++i) o.on[i] = reader.readBool("option " + std::to_string(i));
    return o;
}

bool WriteOptions(const std::string& path, const Options& options) {
    SeqWriter w;
    for (int i = 1; i <= OPTION_COUNT; ++i) w.writeBool(options.on[i]);
    return w.save(path);
}

bool ReadDisplayMode(const std::string& path) {
    SeqReader reader = SeqReader::Open(path);
    return reader.readBool("display switch");
}

bool WriteDisplayMode(const std::string& path, bool useDisplayMode) {
    SeqWriter w;
    w.writeBool(useDisplayMode);
    return w.save(path);
}

KeyBindings ReadKeyBindings(const std::string& path) {
    SeqReader reader = SeqReader::Open(path);
    KeyBindings k;
    for (int i = 1; i <= KEY_ACTION_COUNT; ++i) k.key[i] = reader.readInteger("key code " + std::to_string(i));
    return k;
}

bool WriteKeyBindings(const std::string& path, const KeyBindings& keys) {
    SeqWriter w;
    for (int i = 1; i <= KEY_ACTION_COUNT; ++i) w.writeInteger(keys.key[i]);
    return w.save(path);
}

std::string ReadMediaRoot(const std::string& path) {
    SeqReader reader = SeqReader::Open(path);
    return reader.readString("media root folder");
}

bool WriteMediaRoot(const std::string& path, const std::string& mediaRoot) {
    SeqWriter w;
    w.writeString(mediaRoot);
    return w.save(path);
}

Options LoadOptions(const std::string& path, std::vector<std::string>& messages) {
    return LoadOrReplace(path, ReadOptions, WriteOptions, DefaultOptions(), messages);
}

bool LoadDisplayMode(const std::string& path, std::vector<std::string>& messages) {
    return LoadOrReplace(path, ReadDisplayMode, WriteDisplayMode, DEFAULT_USE_DISPLAY_MODE, messages);
}

KeyBindings LoadKeyBindings(const std::string& path, std::vector<std::string>& messages) {
    return LoadOrReplace(path, ReadKeyBindings, WriteKeyBindings, DefaultKeyBindings(), messages);
}

}  // namespace tv
