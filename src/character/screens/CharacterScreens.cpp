/*
 * Registers the factories for the two character screens. cc takes its NodeStart from the std::any
 * argument, and std::any_cast throws std::bad_any_cast for any other type. lvl ignores its
 * argument.
 */
#include "character/screens/CharacterScreens.h"

#include "app/Game.h"
#include "character/screens/Cc.h"
#include "character/screens/Lvl.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterCharacterScreens(Game& game) {
    ui::Navigator& nav = game.navigator();
    nav.registerScreen(screen_ids::cc, [&game](const std::any& start) {
        return std::make_unique<Cc>(game, std::any_cast<NodeStart>(start));
    });
    nav.registerScreen(screen_ids::lvl, [&game](const std::any&) { return std::make_unique<Lvl>(game); });
}

}  // namespace tv
