#pragma once
#include <string>

#include "quest/SceneData.h"

namespace tv {

class SeqReader;

// Reads a scene file to its end: records that each begin with a tag line ("T", "A", "TE",
// "L", "B", "F", "bsp", "S"); any other line is skipped. Throws DataError naming the file
// and the line when it is missing, a record is short or a value has the wrong type, or a
// file name climbs out of the 3d folder.
SceneData ReadSceneFile(const std::string& path);
SceneData ReadScene(SeqReader& in);

}  // namespace tv
