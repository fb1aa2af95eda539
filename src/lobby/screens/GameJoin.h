#pragma once
#include <cstddef>
#include <string>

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

// After the quest is chosen for a hosted or joined game: the main-quest screen (an empty
// path) or the custom-quest screen on that quest, where the character is chosen; the
// game loader follows.
void HandOverToGameLoader(Game& game, const std::string& customQuestPath);

}  // namespace tv
