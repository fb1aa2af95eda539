#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tv {

// Data files name files with backslashes; these helpers turn such names into paths of
// this system. Folders are kept as strings ending in "/".

// Joins a folder and a name, treating "\" in either as a separator: "a/" + "b\c" -> "a/b/c".
std::string JoinPath(std::string_view folder, std::string_view name);

// Turns every "\" into "/".
std::string ToNativeSeparators(std::string_view path);

// Returns `path` when it exists; otherwise the existing path that matches it when letter
// case is ignored (quests are often made on systems that ignore case); otherwise `path`.
std::string ResolvePath(const std::string& path);

// True when `name` is a plain file name: not empty, no separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

// True when the real path of `path` (every link followed) lies inside the real path of
// `folder`: a quest's names may not lead out of its folders through "..", or a link.
bool LiesWithin(const std::string& path, const std::string& folder);

// The name after the last separator ("/" or "\").
std::string BareFileName(std::string_view path);

// The folder of the running program, with a trailing "/" (InstallLayout.h finds the rest from it).
std::string ProgramFolder(const char* argv0);

// True when files can be made in `folder` (an installed copy's game folder is not).
bool IsWritableFolder(const std::string& folder);

// Where the player's own files go: the configuration files in `config`, saves and exported
// characters in `data`. Both end in "/".
struct UserFolders {
    std::string config;
    std::string data;
};

// Reads an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// $XDG_CONFIG_HOME/thornvale/ and $XDG_DATA_HOME/thornvale/, defaulting to ~/.config and
// ~/.local/share; a variable that is empty or not an absolute path counts as unset.
UserFolders XdgUserFolders(const EnvironmentLookup& lookup);

// The game folder itself while it can be written, the XDG folders otherwise.
UserFolders UserFoldersFor(const std::string& dataFolder, const EnvironmentLookup& lookup);
UserFolders UserFoldersFor(const std::string& dataFolder);

// The file `name` in the user's folder when it is there, otherwise the game folder's
// (an installed copy ships its defaults in its read-only data folder).
std::string UserFileToRead(const std::string& userFolder, const std::string& dataFolder,
                           const std::string& name);

}  // namespace tv
