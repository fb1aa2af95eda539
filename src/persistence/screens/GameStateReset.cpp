#include "persistence/screens/GameStateReset.h"

#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/SoundService.h"
#include "quest/GameReset.h"

namespace tv {

namespace {

GameResetParts PartsOf(Game& game) {
    return GameResetParts{game.settings, game.character, game.quest, game.level, game.session};
}

void Report(Game& game, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) game.dispt(problem);
}

// A custom quest pointed the sound effects at its folder; they come back with the folders.
void SoundsFromDataFolders(Game& game) { game.sound().SetSoundFolder(game.settings.folders.soundFolder); }

}  // namespace

void ResetGame(Game& game) {
    Report(game, ResetGameState(PartsOf(game)));
    SoundsFromDataFolders(game);
}

// The screens go right after this step, a popup with them: what could not be read again
// is said when the next game starts (the main quest's screen resets again).
void ResetGameForTitle(Game& game) {
    ResetToTitle(PartsOf(game));
    SoundsFromDataFolders(game);
}

}  // namespace tv
