#pragma once
#include <cstdint>
#include <string>

#include "common/SeqTypes.h"
#include "quest/LevelData.h"

namespace tv {

// The quest runner's globals: which node is in play, where the player starts in it, and
// the flags that tell the frame handling what state the level is in.
struct QuestRunnerState {
    std::string currentNode;  // the level node in play
    Single nodeStartX = 0, nodeStartY = 0, nodeStartZ = 0, nodeStartHeading = 0;

    bool paused = false;            // a screen other than the level view runs the game
    bool levelLoaded = false;       // a level scene is built in the engine
    bool engineStopped = false;     // the engine has been stopped and released
    bool nodeChanged = false;       // a level or scroll node started: loops that may run a node stop
    bool startsInCutscene = false;  // the level's start point lies inside a cutscene trigger
    bool resumingSave = false;      // a saved game's level: keep its enemies, apply no states

    Long lastTick = 0;      // millisecond tick of the last frame
    Single frameTime = 0;   // milliseconds of the last frame / 10

    // The lists of the level in play (the enemies stay as a saved game restored them).
    LevelData level;

    // The quest in play: its first node and the player's start in it.
    std::string questStartNode;
    Single questStartX = 0, questStartY = 0, questStartZ = 0, questStartHeading = 0;
};

}  // namespace tv
