/*
 * Registers the Form3 screen with the navigator; each opening builds a new Form3 for the game and
 * ignores the argument.
 */
#include "level/screens/LevelScreens.h"

#include "app/Game.h"
#include "level/screens/Form3.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterLevelScreens(Game& game) {
    game.navigator().registerScreen(screen_ids::Form3, [&game](const std::any&) { return std::make_unique<Form3>(game); });
}

}  // namespace tv
