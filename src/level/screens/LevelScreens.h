#pragma once

namespace tv {

struct Game;

// Registers the game screen `Form3`.
void RegisterLevelScreens(Game& game);

}  // namespace tv
