#pragma once

namespace tv {

struct Game;

// Ids of the front end's screens, and of the screens the title leads to (registered by
// the subsystems that build them).
namespace screen_ids {
inline constexpr const char* frb = "frb";      // backdrop
inline constexpr const char* strt = "strt";    // title
inline constexpr const char* cr = "cr";        // video
inline constexpr const char* pop = "pop";      // message popup
inline constexpr const char* go = "go";        // game over
inline constexpr const char* mnc = "mnc";      // main-quest menu
inline constexpr const char* cust = "cust";    // custom quest (argument: the quest file's full path)
inline constexpr const char* opt = "opt";      // options
inline constexpr const char* Form1 = "Form1";  // the lobby
inline constexpr const char* Form3 = "Form3";  // the game screen
}  // namespace screen_ids

// Registers the front end's screens with the navigator, makes the title the safe
// screen, and sends errors that escape a screen's handlers to the popup, over the title.
void RegisterStartScreens(Game& game);

}  // namespace tv
