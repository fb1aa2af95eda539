#pragma once
#include <string>

namespace tv {

// Where Thornvale's parts lie around its programs. In the build, the game folder holds the
// game, its video module and the game data side by side (and the lobby server's folder its
// web root). Installed, the programs are in <prefix>/bin, the game's modules in
// <prefix>/lib/thornvale, the read-only game data in <prefix>/share/thornvale and the lobby
// server's files in <prefix>/share/hearthlink (the folders follow the install's own
// layout). These are the only places that derive a folder from a program's location.
// Every folder returned ends in "/".

// The folders an installed program in `programFolder` has, whether they exist or not.
std::string InstalledDataFolder(const std::string& programFolder);
std::string InstalledModuleFolder(const std::string& programFolder);
std::string InstalledServerFilesFolder(const std::string& programFolder);

// The game data folder of a program in `programFolder`: the installed one when it exists,
// otherwise the program's own folder.
std::string GameDataFolder(const std::string& programFolder);

// The folder of the modules the game loads: the installed one when it exists, otherwise
// the program's own folder.
std::string ModuleFolder(const std::string& programFolder);

// The folder of the lobby server's own files (its default web root "web" lies in it): the
// installed one when it exists, otherwise the program's own folder.
std::string ServerFilesFolder(const std::string& programFolder);

}  // namespace tv
