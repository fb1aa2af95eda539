#pragma once
#include <string>

namespace tv {

// Where Thornvale's parts lie around its program. In the build, the game folder holds the
// program, its video module and the game data side by side. Installed, the program is in
// <prefix>/bin, its modules in <prefix>/lib/thornvale and the read-only game data in
// <prefix>/share/thornvale, the lobby server's files in <prefix>/share/hearthlink (the
// folders follow the install's own layout). These are the
// only places that derive a folder from the program's location.

// The game data folder an installed program in `programFolder` has, whether it exists or
// not; ends in "/".
std::string InstalledDataFolder(const std::string& programFolder);

// The module folder an installed program in `programFolder` has; ends in "/".
std::string InstalledModuleFolder(const std::string& programFolder);

// The game data folder of a program in `programFolder`: the installed one when it exists,
// otherwise the program's own folder. Ends in "/".
std::string GameDataFolder(const std::string& programFolder);

// The folder of the lobby server's own files (its default web root "web" lies in it): the
// installed one when it exists, otherwise the program's own folder. Ends in "/".
std::string ServerFilesFolder(const std::string& programFolder);

// The folder of the modules a program in `programFolder` loads: the installed module
// folder when it exists, otherwise the program's own folder. Ends in "/".
std::string ModuleFolder(const std::string& programFolder);

}  // namespace tv
