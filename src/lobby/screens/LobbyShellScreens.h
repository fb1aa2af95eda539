#pragma once
#include "lobby/screens/LobbyPlatform.h"

namespace tv {

struct Game;

// Registers the lobby screen `Form1`, login, registration, the connecting and message
// popups and the update screen, built on the given platform (the real one by default).
void RegisterLobbyShellScreens(Game& game, LobbyPlatform platform = RealLobbyPlatform());

}  // namespace tv
