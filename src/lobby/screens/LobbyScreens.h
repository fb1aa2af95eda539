#pragma once

namespace tv {

struct Game;
struct LobbyPlatform;

// Registers the lobby `Form1` and its popups.
void RegisterLobbyScreens(Game& game, const LobbyPlatform& platform);

}  // namespace tv
