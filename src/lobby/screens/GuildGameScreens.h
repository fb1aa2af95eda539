#pragma once

namespace tv {

struct Game;

// Registers the guild house `Form3a` and the screens of creating and joining games.
void RegisterGuildGameScreens(Game& game);

}  // namespace tv
