#pragma once
#include "platform/Engine3D.h"

namespace tv {

// What the quest runner's screen side and the screens over the level ask of the game
// screen `Form3`, without knowing its controls.
class GameLevelScreen {
public:
    virtual ~GameLevelScreen() = default;
    // `ld`: a level node was read; prepare the screen and start the engine.
    virtual void ld() = 0;
    // Another level follows: disable, StopRendering, Terminate and hide.
    virtual void stopLevelView() = 0;
    // The level ends for good (a scroll, the menu's exit): StopRendering and Terminate.
    virtual void endLevelView() = 0;
    // A screen over the level closed: enable and focus the game screen, play resumes.
    virtual void resumeFromScreen() = 0;
    virtual Engine3D& engine() = 0;
};

}  // namespace tv
