#pragma once
#include <string>

namespace tv::check {

class QuestCheckContext;

// Reads a scene file with the game's reader and follows every file it names (textures,
// models, maps, the background picture); every texture handle must be one that a "T"
// record before it made.
void CheckSceneFile(QuestCheckContext& context, const std::string& path);

}  // namespace tv::check
