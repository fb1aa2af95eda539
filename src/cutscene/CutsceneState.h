#pragma once
#include <string>

namespace tv {

// The cutscene subsystem's globals: the script that runs on the loaded level.
struct CutsceneState {
    bool cutsceneActive = false;  // a cut script drives the frames instead of the player
    std::string scriptFile;       // the cut script in play, "" when none
};

}  // namespace tv
