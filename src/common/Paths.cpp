/*
 * Path helpers for a POSIX system. They convert backslashes to slashes, join paths, match missing
 * parts regardless of case, check that a resolved path stays inside a folder, and locate the
 * program's and user's folders. User folders are the data folder when it is writable, otherwise
 * XDG config and data folders with a "thornvale/" sub-folder. UserFileToRead prefers the user's
 * copy over the data folder's.
 */
#include "common/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace tv {

namespace fs = std::filesystem;

namespace {

// Case is folded byte by byte with std::tolower in the current C locale, so only single-byte
// letters match across case.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string ToNativeSeparators(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// Nonempty parts are joined by exactly one "/": "a/" with "/b" gives "a/b", and "a" with "b" gives
// "a/b". If one side is empty, the other side is returned, converted.
std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string left = ToNativeSeparators(folder);
    std::string right = ToNativeSeparators(name);
    if (left.empty()) return right;
    if (right.empty()) return left;
    bool leftEnds = left.back() == '/';
    bool rightStarts = right.front() == '/';
    if (leftEnds && rightStarts) return left + right.substr(1);
    if (!leftEnds && !rightStarts) return left + "/" + right;
    return left + right;
}

std::string ResolvePath(const std::string& path) {
    std::error_code ec;
    // An existing or empty path comes back unchanged; only a missing path is walked.
    if (path.empty() || fs::exists(path, ec)) return path;

    // Walk the path one part at a time, matching each missing part without regard to case.
    fs::path wanted(path);
    fs::path found = wanted.root_path();
    // Each part is first tried as written. A missing part is matched against its parent folder's
    // entries ignoring case, and the first match in iteration order is taken.
    for (const fs::path& part : wanted.relative_path()) {
        fs::path exact = found / part;
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        bool matched = false;
        // A relative path with nothing resolved yet is looked up in the current folder.
        fs::path dir = found.empty() ? fs::path(".") : found;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (SameIgnoringCase(it->path().filename().string(), part.string())) {
                found = found.empty() ? it->path().filename() : found / it->path().filename();
                matched = true;
                break;
            }
        }
        // When a part matches nothing, or its folder cannot be read, the caller gets the original
        // path back.
        if (!matched) return path;
    }
    return found.string();
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

bool LiesWithin(const std::string& path, const std::string& folder) {
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists, so a link out of the
    // folder shows up in `real`. An error resolving either path counts as not within.
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    // The folder must be a prefix of the path, compared part by part.
    auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    // A trailing "/" on the folder leaves an empty last part that matches nothing.
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

std::string BareFileName(std::string_view path) {
    // Both kinds of separator are cut; a name with neither is returned whole.
    std::size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string ProgramFolder(const char* argv0) {
    std::error_code ec;
    // /proc/self/exe is read first. When that fails, argv0 is made absolute against the current
    // directory. Either way the result ends in "/".
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string() + "/";
}

bool IsWritableFolder(const std::string& folder) {
    // Write and search permission are both needed to create files in the folder; access checks
    // them with the real user and group IDs.
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

namespace {

// An XDG base folder: the variable when it holds an absolute path, else $HOME + `fallback`.
std::string XdgBase(const EnvironmentLookup& lookup, const char* variable, const char* fallback) {
    const char* set = lookup(variable);
    // Only an absolute value is used. Without a usable HOME, "/tmp" becomes the base.
    if (set && set[0] == '/') return set;
    const char* home = lookup("HOME");
    std::string base = home && home[0] ? home : "/tmp";
    return JoinPath(base, fallback);
}

}  // namespace

UserFolders XdgUserFolders(const EnvironmentLookup& lookup) {
    return UserFolders{JoinPath(XdgBase(lookup, "XDG_CONFIG_HOME", ".config"), "thornvale/"),
                       JoinPath(XdgBase(lookup, "XDG_DATA_HOME", ".local/share"), "thornvale/")};
}

UserFolders UserFoldersFor(const std::string& dataFolder, const EnvironmentLookup& lookup) {
    if (IsWritableFolder(dataFolder)) {
        // JoinPath with an empty name only converts separators, and the trailing "/" is then
        // ensured. Config and data both use this one game folder.
        std::string game = JoinPath(dataFolder, "");
        if (!game.empty() && game.back() != '/') game += '/';
        return UserFolders{game, game};
    }
    return XdgUserFolders(lookup);
}

UserFolders UserFoldersFor(const std::string& dataFolder) {
    // The default lookup reads the process environment; the other overload accepts any lookup.
    return UserFoldersFor(dataFolder, [](const char* name) { return std::getenv(name); });
}

std::string UserFileToRead(const std::string& userFolder, const std::string& dataFolder,
                           const std::string& name) {
    std::string own = JoinPath(userFolder, name);
    std::error_code ec;
    // The user's copy wins when it exists. Otherwise the data folder's path is returned without
    // checking that it exists.
    if (fs::exists(own, ec)) return own;
    return JoinPath(dataFolder, name);
}

}  // namespace tv
