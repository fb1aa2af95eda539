#pragma once
#include <memory>

namespace tv {

struct Game;
class GameViews;

// Registers character creation `cc` (opened with the quest's start, a NodeStart; its
// preview comes from `views`) and the level-up screen `lvl`.
void RegisterCharacterScreens(Game& game, std::shared_ptr<GameViews> views);

}  // namespace tv
