#pragma once

namespace tv {

struct Game;

// Registers the lobby screen `Form1`, login, registration, the connecting and message popups and the update screen.
void RegisterLobbyShellScreens(Game& game);

}  // namespace tv
