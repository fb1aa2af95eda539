#pragma once
#include <string>
#include <string_view>

namespace tv {

class SeqReader;

// Quest files name other files (nodes, models, textures, sounds, music) relative to one of
// the data folders. Such a name may reach into a sub-folder, but never out of its folder:
// an absolute path, a drive letter or a ".." part is refused.
bool StaysInFolder(std::string_view name);

// Reads a String naming a file inside its folder ("" allowed: none); a name that climbs
// out of its folder raises DataError at that value.
std::string ReadFileName(SeqReader& in, std::string_view what);

// The file `name` of a data folder, as the game finds it (letter case ignored). A name
// whose file really lies elsewhere (the file or a folder on its way is a link out of the
// folder) throws DataError: a quest's files cannot show or play what lies outside it.
std::string FileInFolder(const std::string& folder, std::string_view name);

}  // namespace tv
