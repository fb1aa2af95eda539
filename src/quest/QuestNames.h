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

// The last three letters of a node name, which say what kind of node it is ("" when shorter).
std::string_view NodeKind(std::string_view node);

// True when the last three letters of `node` name a kind of node the quest runner starts.
bool IsQuestNodeName(std::string_view node);

}  // namespace tv
