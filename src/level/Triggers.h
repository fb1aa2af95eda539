#pragma once
#include <optional>
#include <vector>

#include "quest/LevelData.h"

namespace tv {

struct LevelContext;

// Whether a node name names a cutscene (its last three letters are "cut").
bool IsCutsceneNode(const std::string& node);

// The first trigger in file order whose radius holds the player's accepted position and
// whose condition holds; with `cutscenesOnly`, only triggers that start a cutscene count.
// A copy: running its node empties the level's trigger lists.
std::optional<TriggerRecord> TriggerReached(LevelContext& ctx, const std::vector<TriggerRecord>& triggers,
                                            bool cutscenesOnly = false);

// A trigger fires: its sound plays, the engine pauses and its node runs.
void FireTrigger(LevelContext& ctx, const TriggerRecord& trigger);

}  // namespace tv
