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

// The rest of joining once the password was accepted (`gpass` calls it): the quest
// file check, then the hand-over.
void ContinueJoin(Game& game, lobby::LobbyClient& client);

// After the quest is chosen for a hosted or joined game, the game loader takes over.
// The co-operative loader is not part of the game yet: the player is told so and
// stays in the lobby.
void HandOverToGameLoader(Game& game, lobby::LobbyClient& client);

// What the player reads where the co-operative game would start.
inline constexpr const char* kCoopNotAvailable = "Co-operative games cannot be started yet.";

}  // namespace tv
