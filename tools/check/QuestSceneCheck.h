#pragma once
#include <string>

#include "QuestLevelScope.h"

namespace tv::check {

class QuestCheckContext;

// Reads a scene file with the game's reader and follows every file it names (textures,
// models, maps, the background picture); every texture handle must be one that a "T"
// record before it made. Returns the handles the scene makes (none when it does not read).
SceneCounts CheckSceneFile(QuestCheckContext& context, const std::string& path);

}  // namespace tv::check
