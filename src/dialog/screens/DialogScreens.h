#pragma once

namespace tv {

struct Game;

// Registers the dialog screen `frd`, the scroll screen `scr` and the quest-complete screen `frw`.
void RegisterDialogScreens(Game& game);

}  // namespace tv
