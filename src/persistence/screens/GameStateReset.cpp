#include "persistence/screens/GameStateReset.h"

#include <string>
#include <vector>

#include "app/Game.h"
#include "quest/GameReset.h"

namespace tv {

namespace {

GameResetParts PartsOf(Game& game) {
    return GameResetParts{game.settings, game.character, game.quest, game.level, game.session};
}

void Report(Game& game, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) game.dispt(problem);
}

}  // namespace

void ResetGame(Game& game) { Report(game, ResetGameState(PartsOf(game))); }

// The screens go right after this step, a popup with them: what could not be read again
// is said when the next game starts (the main quest's screen resets again).
void ResetGameForTitle(Game& game) { ResetToTitle(PartsOf(game)); }

}  // namespace tv
