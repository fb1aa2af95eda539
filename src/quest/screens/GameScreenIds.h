#pragma once
#include "start/screens/StartScreens.h"

namespace tv::screen_ids {
inline constexpr const char* cc = "cc";    // character creation
inline constexpr const char* lvl = "lvl";  // level up
inline constexpr const char* mnu = "mnu";  // the game menu
inline constexpr const char* frd = "frd";  // dialog
inline constexpr const char* scr = "scr";  // scroll (story text over video)
inline constexpr const char* frw = "frw";  // quest complete
inline constexpr const char* itm = "itm";  // items
inline constexpr const char* eqp = "eqp";  // equipment
inline constexpr const char* gve = "gve";  // giving to the partner
inline constexpr const char* itv = "itv";  // an item that cannot be worn
inline constexpr const char* shp = "shp";  // shop
inline constexpr const char* cntrl = "cntrl";  // controls
inline constexpr const char* hlload = "hlload";  // the co-op game loader
}  // namespace tv::screen_ids
