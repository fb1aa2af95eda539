#pragma once

namespace tv {

struct Game;

// Registers the guild screens (founding `Form3a`, the guild house `Form5`, joining `Form6`,
// the leader's `gpa`) and the screens of creating and joining games. Each is opened with
// the running lobby::LobbyClient* as argument.
void RegisterGuildGameScreens(Game& game);

}  // namespace tv
