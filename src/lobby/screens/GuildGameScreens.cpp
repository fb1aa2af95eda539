#include "lobby/screens/GuildGameScreens.h"

#include "app/Game.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterGuildGameScreens(Game& game) {
    (void)game;
}

}  // namespace tv
