#pragma once
#include "start/screens/StartScreens.h"

// Screens of the lobby. Those opened from the lobby screen get the running
// lobby::LobbyClient* as their navigator argument.
namespace tv::screen_ids {
inline constexpr const char* mppopa = "mppopa";          // login popup
inline constexpr const char* Form2 = "Form2";            // registration
inline constexpr const char* hlconnect = "hlconnect";    // connecting popup
inline constexpr const char* hlpo = "hlpo";              // lobby message popups
inline constexpr const char* hlpop = "hlpop";
inline constexpr const char* hlpopa = "hlpopa";
inline constexpr const char* hlpopb = "hlpopb";
inline constexpr const char* dlpa = "dlpa";              // update download
inline constexpr const char* Form3a = "Form3a";          // founding a guild
inline constexpr const char* Form5 = "Form5";            // guild house
inline constexpr const char* Form6 = "Form6";            // joining a guild
inline constexpr const char* gpa = "gpa";                // the guild leader's new password
inline constexpr const char* creategame = "creategame";  // new-game popup
inline constexpr const char* mphostpopa = "mphostpopa";  // quest choice for a hosted game
inline constexpr const char* gpass = "gpass";            // a listed game's password
}  // namespace tv::screen_ids
