#pragma once
#include <string>

#include "common/SeqTypes.h"
#include "cutscene/CutScript.h"
#include "level/CutsceneSeam.h"

namespace tv {

// The cutscene subsystem's globals: the script that runs on the loaded level and the
// driver's clock. `cutsceneActive` and `actionsDisabled` are the level's (LevelRuntimeState).
struct CutsceneState {
    CutsceneCaption caption;  // letterbox, captionText, captionColour: what the overlay draws
    std::string scriptFile;   // the cut script in play, "" when none
    CutScript script;         // `cutCommands` and the move tables, kept until the next load

    int nextCommand = 1;       // number of the next command to run, from 1
    Single waitRemaining = 0;  // time units left of the current WAIT
    bool scriptHeld = false;   // no command runs while set (a waiting move, a hand-over)
    Single waitCarry = 0;      // overshoot of the last WAIT; kept from script to script
    Single cutStep = 0;        // time units (25 ms) of the current frame

    int playerActor = 0;      // the player model made by ADDPLAYERACTOR
    int playerActorSkin = 0;  // its skin texture

    // Scripts loaded so far: a command that loads another script (LOADFILE to a cut node)
    // sees it change and leaves the new script at its first command.
    unsigned loadCount = 0;
};

}  // namespace tv
