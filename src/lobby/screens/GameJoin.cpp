#include "lobby/screens/GameJoin.h"

#include "app/Game.h"

namespace tv {

void JoinListedGame(Game& game, lobby::LobbyClient& client, std::size_t listIndex) {
    (void)game;
    (void)client;
    (void)listIndex;
}

}  // namespace tv
