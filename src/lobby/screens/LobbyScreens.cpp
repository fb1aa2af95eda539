#include "lobby/screens/LobbyScreens.h"

#include "lobby/screens/GuildGameScreens.h"
#include "lobby/screens/LobbyShellScreens.h"

namespace tv {

void RegisterLobbyScreens(Game& game) {
    RegisterLobbyShellScreens(game);
    RegisterGuildGameScreens(game);
}

}  // namespace tv
