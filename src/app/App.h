#pragma once
#include <memory>
#include <string>

#include "app/Game.h"

namespace tv {

// The whole program: the window, the audio, the screens, and the frame loop that runs
// window events, timers, the hosted 3D views and drawing once a turn, at most 60 times
// a second. Returns the exit status.
int RunThornvale(const std::string& programFolder);

}  // namespace tv
