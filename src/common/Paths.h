#pragma once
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

// The name after the last separator ("/" or "\").
std::string BareFileName(std::string_view path);

// The folder of the running program, with a trailing "/" (the game folder lives there).
std::string ProgramFolder(const char* argv0);

}  // namespace tv
