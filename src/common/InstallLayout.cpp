/*
 * Derives the data, module and server-file folders from the program's folder. The relative paths
 * can be defined by the build and otherwise use the defaults below. The Installed* functions
 * always return the derived folder. The others fall back to the program folder when the derived
 * one is not an existing directory.
 */
#include "common/InstallLayout.h"

#include <filesystem>
#include <system_error>

#include "common/Paths.h"

// Set by the build from the install folders, relative to the program's folder.
#ifndef THORNVALE_DATA_FROM_PROGRAM
#define THORNVALE_DATA_FROM_PROGRAM "../share/thornvale"
#endif
#ifndef THORNVALE_SERVER_FILES_FROM_PROGRAM
#define THORNVALE_SERVER_FILES_FROM_PROGRAM "../share/hearthlink"
#endif
#ifndef THORNVALE_MODULES_FROM_PROGRAM
#define THORNVALE_MODULES_FROM_PROGRAM "../lib/thornvale"
#endif

namespace tv {

namespace {

// Joins and normalises the path lexically, without touching the disk, and the empty last part adds
// the trailing "/". For example, "/usr/bin/" with "../share/thornvale" gives
// "/usr/share/thornvale/".
std::string Below(const std::string& programFolder, const char* relative) {
    return (std::filesystem::path(JoinPath(programFolder, relative)).lexically_normal() / "").string();
}

std::string InstalledOrOwn(const std::string& programFolder, const char* relative) {
    std::string installed = Below(programFolder, relative);
    std::error_code ec;
    // An error from is_directory counts as absent.
    if (std::filesystem::is_directory(installed, ec)) return installed;
    // A "/" is appended unless the folder already ends in one; an empty program folder stays
    // empty.
    return programFolder.empty() || programFolder.back() == '/' ? programFolder : programFolder + "/";
}

}  // namespace

std::string InstalledDataFolder(const std::string& programFolder) {
    return Below(programFolder, THORNVALE_DATA_FROM_PROGRAM);
}

std::string InstalledModuleFolder(const std::string& programFolder) {
    return Below(programFolder, THORNVALE_MODULES_FROM_PROGRAM);
}

std::string GameDataFolder(const std::string& programFolder) {
    return InstalledOrOwn(programFolder, THORNVALE_DATA_FROM_PROGRAM);
}

std::string InstalledServerFilesFolder(const std::string& programFolder) {
    return Below(programFolder, THORNVALE_SERVER_FILES_FROM_PROGRAM);
}

std::string ServerFilesFolder(const std::string& programFolder) {
    return InstalledOrOwn(programFolder, THORNVALE_SERVER_FILES_FROM_PROGRAM);
}

std::string ModuleFolder(const std::string& programFolder) {
    return InstalledOrOwn(programFolder, THORNVALE_MODULES_FROM_PROGRAM);
}

}  // namespace tv
