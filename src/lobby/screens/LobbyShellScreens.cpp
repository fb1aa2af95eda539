#include "lobby/screens/LobbyShellScreens.h"

#include "app/Game.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterLobbyShellScreens(Game& game) {
    (void)game;
}

}  // namespace tv
