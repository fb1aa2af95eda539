#pragma once

namespace tv {

struct Game;

// Registers character creation `cc` (opened with the quest's start, a NodeStart) and the
// level-up screen `lvl`.
void RegisterCharacterScreens(Game& game);

}  // namespace tv
