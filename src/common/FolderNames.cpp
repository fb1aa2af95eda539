/*
 * Checks file names given by quest data so they cannot escape their folder. StaysInFolder is a
 * purely textual test, and ReadFileName applies it to a value read from a SeqReader. FileInFolder
 * also resolves the path on disk, so links are followed.
 */
#include "common/FolderNames.h"

#include <cctype>

#include "common/DataError.h"
#include "common/Paths.h"
#include "common/SeqReader.h"

namespace tv {

bool StaysInFolder(std::string_view name) {
    if (name.empty()) return true;
    if (name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    std::size_t start = 0;
    // Each part between separators is compared with "..". Using `<=` lets the final part after a
    // trailing separator be checked too. For example, "a/../b" fails at its second part, while
    // "a..b" passes.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ReadFileName(SeqReader& in, std::string_view what) {
    std::string name = in.readString(what);
    if (!StaysInFolder(name))
        in.fail(std::string(what) + " \"" + name + "\" must be a file name inside its folder (no \"..\", no absolute path)");
    return name;
}

std::string FileInFolder(const std::string& folder, std::string_view name) {
    std::string path = JoinPath(folder, name);
    // The textual test comes first; LiesWithin then checks the case-resolved path, which catches a
    // link that points out of the folder.
    if (!StaysInFolder(name) || !LiesWithin(ResolvePath(path), folder))
        throw DataError(path, 0, 0, "the file lies outside its folder (through \"..\" or a link)");
    return path;
}

}  // namespace tv
