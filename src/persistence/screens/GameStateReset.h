#pragma once

namespace tv {

struct Game;

// `ResetGameState` on the game's own state; what could not be read again is shown in
// the message popup.
void ResetGame(Game& game);
// The state part of `ResetToTitle`, when a game is left.
void ResetGameForTitle(Game& game);

}  // namespace tv
