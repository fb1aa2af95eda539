/*
 * Reads and writes the game's small settings files (options, display mode, key bindings and media
 * root) as sequential values, and loads them at start. A missing or unreadable file is replaced by
 * defaults written to the write location, and each problem adds a message. ConfigFileLocation
 * chooses where each file is read from and written to. The Reread and Save helpers reuse the same
 * readers and writers to read back or store the options and keys held in a Settings.
 */
#include "start/ConfigFiles.h"

#include <filesystem>
#include <system_error>

#include "common/DataError.h"
#include "common/FileLimits.h"
#include "common/Paths.h"
#include "common/SeqReader.h"
#include "common/SeqWriter.h"

namespace tv {

namespace {

// Key codes in the numbering their VK_ names carry, used only by DefaultKeyBindings.
constexpr Integer VK_SPACE = 32;
constexpr Integer VK_LEFT = 37;
constexpr Integer VK_UP = 38;
constexpr Integer VK_RIGHT = 39;
constexpr Integer VK_DOWN = 40;

// Reads the file with `read`; on failure writes `defaults` with `write` and reports it.
template <typename Value, typename Read, typename Write>
Value LoadOrReplace(const ConfigLocation& file, Read read, Write write, const Value& defaults,
                    std::vector<std::string>& messages) {
    // A missing file is not reported, only replaced; a file that exists but fails to read adds the
    // reader's error to messages before the defaults are written.
    bool missing = !std::filesystem::exists(ResolvePath(file.read));
    if (!missing) {
        try {
            return read(file.read);
        } catch (const DataError& e) {
            messages.push_back(std::string(e.what()) + "; using the default settings");
        }
    }
    // The defaults are returned even when they could not be written, so loading goes on with them
    // in memory.
    if (!write(file.write, defaults))
        messages.push_back(file.write + ": cannot write the default settings");
    return defaults;
}

template <typename Value, typename Read>
Value Reread(const Settings& settings, const char* name, Read read, const Value& inMemory) {
    try {
        // The file on disk wins over the value in memory; only a DataError falls back to that
        // value, and other exceptions pass on.
        return read(ConfigFileLocation(settings, name).read);
    } catch (const DataError&) {
        return inMemory;  // OK writes a sound file in its place
    }
}

template <typename Value, typename Write>
std::string Save(const Settings& settings, const char* name, Write write, const Value& value) {
    std::string path = ConfigFileLocation(settings, name).write;
    // An empty string means the write succeeded.
    return write(path, value) ? std::string() : "The settings could not be written to " + path;
}

}  // namespace

Options DefaultOptions() {
    Options o;
    // Options use indices 1 to OPTION_COUNT; slot 0 is left as constructed.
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
    SeqReader reader = SeqReader::Open(path, limits::kConfigFileBytes);
    Options o;
    // Each value's label, such as "option 3", names it in the DataError when the file is short or
    // holds a wrong value.
    for (int i = 1; i <= OPTION_COUNT; ++i) o.on[i] = reader.readBool("option " + std::to_string(i));
    return o;
}

bool WriteOptions(const std::string& path, const Options& options) {
    SeqWriter w;
    for (int i = 1; i <= OPTION_COUNT; ++i) w.writeBool(options.on[i]);
    return w.save(path);
}

bool ReadDisplayMode(const std::string& path) {
    SeqReader reader = SeqReader::Open(path, limits::kConfigFileBytes);
    return reader.readBool("display switch");
}

bool WriteDisplayMode(const std::string& path, bool useDisplayMode) {
    SeqWriter w;
    w.writeBool(useDisplayMode);
    return w.save(path);
}

KeyBindings ReadKeyBindings(const std::string& path) {
    SeqReader reader = SeqReader::Open(path, limits::kConfigFileBytes);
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
    SeqReader reader = SeqReader::Open(path, limits::kConfigFileBytes);
    return reader.readString("media root folder");
}

bool WriteMediaRoot(const std::string& path, const std::string& mediaRoot) {
    SeqWriter w;
    w.writeString(mediaRoot);
    return w.save(path);
}

ConfigLocation ConfigFileLocation(const Settings& settings, const std::string& name) {
    // With no user config folder set, files are written into the data folder.
    const std::string& own = settings.userFolders.config.empty() ? settings.dataFolder : settings.userFolders.config;
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(own, ignored);
    return ConfigLocation{UserFileToRead(own, settings.dataFolder, name), JoinPath(own, name)};
}

Options LoadOptions(const ConfigLocation& path, std::vector<std::string>& messages) {
    return LoadOrReplace(path, ReadOptions, WriteOptions, DefaultOptions(), messages);
}

bool LoadDisplayMode(const ConfigLocation& path, std::vector<std::string>& messages) {
    return LoadOrReplace(path, ReadDisplayMode, WriteDisplayMode, DEFAULT_USE_DISPLAY_MODE, messages);
}

bool IsKeyCode(Integer code) {
    // Accepts 1 to 254 plus the two mouse codes, so 0, 255 or any negative code is refused.
    return (code >= 1 && code <= 254) || code == KEY_LEFT_MOUSE || code == KEY_RIGHT_MOUSE;
}

KeyBindings LoadKeyBindings(const ConfigLocation& path, std::vector<std::string>& messages) {
    KeyBindings keys = LoadOrReplace(path, ReadKeyBindings, WriteKeyBindings, DefaultKeyBindings(), messages);
    // A code no key or button sends would leave its action without a key for good.
    static constexpr const char* kActions[KEY_ACTION_COUNT + 1] = {
        "", "forward", "backward", "turn right", "turn left", "attack", "use", "cast"};
    const KeyBindings defaults = DefaultKeyBindings();
    std::string outOfRange;
    for (int i = 1; i <= KEY_ACTION_COUNT; ++i) {
        if (IsKeyCode(keys.key[i])) continue;
        // A binding of 0 for forward adds "0 (forward)"; kActions starts with an empty entry so
        // that index i names action i, for example 5 for attack.
        outOfRange += (outOfRange.empty() ? "" : ", ") + std::to_string(keys.key[i]) + " (" + kActions[i] + ")";
        // Only the bad binding is reset; valid bindings read from the file are kept, and the file
        // itself is not rewritten here.
        keys.key[i] = defaults.key[i];
    }
    if (!outOfRange.empty())
        messages.push_back(path.read + ": key codes out of range: " + outOfRange + "; their default keys are used");
    return keys;
}

Options RereadOptions(const Settings& s) { return Reread(s, OPTIONS_FILE, ReadOptions, s.options); }
KeyBindings RereadKeyBindings(const Settings& s) { return Reread(s, KEY_BINDINGS_FILE, ReadKeyBindings, s.keys); }
// Saving goes to the write location, which need not be where the file was read from.
std::string SaveOptions(const Settings& s) { return Save(s, OPTIONS_FILE, WriteOptions, s.options); }
std::string SaveKeyBindings(const Settings& s) { return Save(s, KEY_BINDINGS_FILE, WriteKeyBindings, s.keys); }

}  // namespace tv
