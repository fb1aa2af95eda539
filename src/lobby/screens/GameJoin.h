#pragma once
#include <cstddef>

namespace tv {

struct Game;
namespace lobby {
class LobbyClient;
}

// The games view's Join (and a double click on a listed game): the guild check, the
// game's password, the quest file check, then the hand-over to the game loader.
void JoinListedGame(Game& game, lobby::LobbyClient& client, std::size_t listIndex);

}  // namespace tv
