#pragma once

namespace tv {

struct Game;

// Registers the main quest's screen `mnc`, the custom quest's `cust`, the game menu `mnu`,
// the options `opt` and controls `cntrl`, and the reset of the
// game's state on the way back to the title.
void RegisterPersistenceScreens(Game& game);

}  // namespace tv
