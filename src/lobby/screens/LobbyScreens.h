#pragma once

namespace tv {

struct Game;

// Registers the lobby `Form1` and its popups.
void RegisterLobbyScreens(Game& game);

}  // namespace tv
