/*
 * Registers every lobby screen: first the shell screens built on the given platform, then the
 * guild and game screens.
 */
#include "lobby/screens/LobbyScreens.h"

#include "lobby/screens/GuildGameScreens.h"
#include "lobby/screens/LobbyShellScreens.h"

namespace tv {

void RegisterLobbyScreens(Game& game, const LobbyPlatform& platform) {
    RegisterLobbyShellScreens(game, platform);
    RegisterGuildGameScreens(game);
}

}  // namespace tv
