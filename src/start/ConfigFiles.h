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

// Reads a configuration file; when it is missing or malformed, writes the defaults in
// its place and adds a line saying so to `messages`.
Options LoadOptions(const std::string& path, std::vector<std::string>& messages);
bool LoadDisplayMode(const std::string& path, std::vector<std::string>& messages);
KeyBindings LoadKeyBindings(const std::string& path, std::vector<std::string>& messages);

}  // namespace tv
