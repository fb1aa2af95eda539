#pragma once

namespace tv {

struct Game;

// Registers the main quest's screen `mnc` and the game menu `mnu`, and the reset of the
// game's state on the way back to the title.
void RegisterPersistenceScreens(Game& game);

}  // namespace tv
