#pragma once
#include "cutscene/CutsceneContext.h"

namespace tv {

// `ExecuteCutCommand`: carries out one command of the script when the driver reaches it.
// Most commands are one or a few engine calls; WAIT and the moves leave state the driver
// and the move runner use later; LOADFILE hands the game over to another quest node.
// Numbers that name nothing are skipped or left to the engine, which ignores dead
// handles: a variable outside the item table, an enemy the level does not have, a file
// name that climbs out of its folder skip the command.
void ExecuteCutCommand(CutsceneContext& ctx, const CutCommandEntry& entry);

// What the WAIT command does to the driver's clock: the current frame's step already
// counts, and a small overshoot of the previous wait (up to 3 units) is taken off.
void StartCutWait(CutsceneState& cut, Single duration);

// Ends the cutscene and gives the player back the view, the keys and the side buttons.
void EndCutscene(CutsceneContext& ctx);

}  // namespace tv
