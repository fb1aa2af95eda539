#pragma once

namespace tv {

struct Game;

// The guild house's own popups, opened from it with the lobby client as argument.
namespace screen_ids {
inline constexpr const char* newguild = "newguild";  // founding a guild
inline constexpr const char* Form6 = "Form6";        // joining a guild
inline constexpr const char* gpa = "gpa";            // the leader's new guild password
}  // namespace screen_ids

// Registers the guild house `Form3a` with its popups and the screens of creating and
// joining games. Each is opened with the running lobby::LobbyClient* as argument.
void RegisterGuildGameScreens(Game& game);

}  // namespace tv
