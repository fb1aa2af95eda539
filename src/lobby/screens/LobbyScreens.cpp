#include "lobby/screens/LobbyScreens.h"

#include "app/Game.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterLobbyScreens(Game& game) {
    (void)game;
}

}  // namespace tv
