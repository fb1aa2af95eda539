#pragma once
#include "start/screens/StartScreens.h"

namespace tv::screen_ids {
inline constexpr const char* cc = "cc";    // character creation
inline constexpr const char* lvl = "lvl";  // level up
inline constexpr const char* mnu = "mnu";  // the game menu
}  // namespace tv::screen_ids
