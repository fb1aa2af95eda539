#pragma once
#include <string>
#include <vector>

#include "quest/LevelData.h"

namespace tv::levels {

// A level of a quest and where the player first arrives in it.
struct LevelVisit {
    std::string node;
    Single x = 0, y = 0, z = 0, heading = 0;
    LevelData level;  // read with the game's readers, scene included
};

// The levels a quest reaches from its start node through triggers and enemies' death
// nodes, in the order first reached, each with the first start that leads there. Nodes
// of other kinds (dialogs, scrolls ...) are not followed. Throws DataError when a quest,
// level or scene file does not read.
std::vector<LevelVisit> WalkQuestLevels(const std::string& gameFolder, const std::string& questFile);

}  // namespace tv::levels
