/*
 * Registers a factory with the navigator for each of the five screens here, plus one reset step.
 * Each factory receives the open call's std::any argument, and only the custom quest screen reads
 * it.
 */
#include "persistence/screens/PersistenceScreens.h"

#include "app/Game.h"
#include "persistence/screens/GameStateReset.h"
#include "persistence/screens/Mnc.h"
#include "persistence/screens/Cntrl.h"
#include "persistence/screens/Cust.h"
#include "persistence/screens/Mnu.h"
#include "persistence/screens/Opt.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterPersistenceScreens(Game& game) {
    ui::Navigator& nav = game.navigator();
    nav.registerScreen(screen_ids::mnc, [&game](const std::any&) { return std::make_unique<Mnc>(game); });
    nav.registerScreen(screen_ids::mnu, [&game](const std::any&) { return std::make_unique<Mnu>(game); });
    nav.registerScreen(screen_ids::cust, [&game](const std::any& questPath) {
        // The pointer form of any_cast gives null when the argument is not a string, and the
        // screen then gets an empty path.
        const std::string* path = std::any_cast<std::string>(&questPath);
        return std::make_unique<Cust>(game, path ? *path : std::string());  // no path: the popup says so
    });
    nav.registerScreen(screen_ids::opt, [&game](const std::any&) { return std::make_unique<Opt>(game); });
    nav.registerScreen(screen_ids::cntrl, [&game](const std::any&) { return std::make_unique<Cntrl>(game); });
    // Runs whenever the navigator resets to the title, restoring the game state and the sound
    // folder.
    nav.addResetStep([&game] { ResetGameForTitle(game); });
}

}  // namespace tv
