#pragma once
#include <string>
#include <vector>

#include "start/Settings.h"

namespace tv {

// Defaults for a configuration file that is missing or malformed: every option on (so a
// fresh game shows its popups shaped, without white corners); no display switch; arrows to move and turn, left mouse to attack,
// space to use, right mouse to cast.
Options DefaultOptions();
KeyBindings DefaultKeyBindings();
constexpr bool DEFAULT_USE_DISPLAY_MODE = false;

// Readers throw DataError; writers return false when the file cannot be written.
Options ReadOptions(const std::string& path);
bool WriteOptions(const std::string& path, const Options& options);
bool ReadDisplayMode(const std::string& path);
bool WriteDisplayMode(const std::string& path, bool useDisplayMode);
KeyBindings ReadKeyBindings(const std::string& path);
bool WriteKeyBindings(const std::string& path, const KeyBindings& keys);
std::string ReadMediaRoot(const std::string& path);
bool WriteMediaRoot(const std::string& path, const std::string& mediaRoot);

// Where a configuration file is read from and where it is written.
struct ConfigLocation {
    std::string read;
    std::string write;
};
constexpr const char* OPTIONS_FILE = "options.cfg";
constexpr const char* DISPLAY_MODE_FILE = "rez.cfg";
constexpr const char* KEY_BINDINGS_FILE = "controls.cfg";

// The user's copy of a configuration file when there is one, else the game folder's; it is
// written to the user's folder, which is made when missing.
ConfigLocation ConfigFileLocation(const Settings& settings, const std::string& name);

// Reads a configuration file; when it is missing or malformed, writes the defaults in
// its place and adds a line saying so to `messages`.
Options LoadOptions(const ConfigLocation& file, std::vector<std::string>& messages);
bool LoadDisplayMode(const ConfigLocation& file, std::vector<std::string>& messages);
// Also puts the default key in place of a code that no key (1 to 254) or mouse button
// (998, 999) sends, and says which.
KeyBindings LoadKeyBindings(const ConfigLocation& file, std::vector<std::string>& messages);
bool IsKeyCode(Integer code);
inline Options LoadOptions(const std::string& path, std::vector<std::string>& messages) {
    return LoadOptions(ConfigLocation{path, path}, messages);
}
inline bool LoadDisplayMode(const std::string& path, std::vector<std::string>& messages) {
    return LoadDisplayMode(ConfigLocation{path, path}, messages);
}
inline KeyBindings LoadKeyBindings(const std::string& path, std::vector<std::string>& messages) {
    return LoadKeyBindings(ConfigLocation{path, path}, messages);
}

// The options and controls screens read their file again when they open: the file's
// values, or the ones in memory when it is missing or malformed.
Options RereadOptions(const Settings& settings);
KeyBindings RereadKeyBindings(const Settings& settings);
// Their OK writes the values in memory to the user's copy; the message for the popup when
// that fails, "" otherwise.
std::string SaveOptions(const Settings& settings);
std::string SaveKeyBindings(const Settings& settings);

}  // namespace tv
