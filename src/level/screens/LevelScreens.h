#pragma once
#include <memory>

namespace tv {

struct Game;
class GameViews;

// Registers the game screen `Form3`, whose 3D view comes from `views`.
void RegisterLevelScreens(Game& game, std::shared_ptr<GameViews> views);

}  // namespace tv
