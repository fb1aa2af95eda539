/*
 * Registers a factory for each inventory screen id with the navigator. The navigator later calls a
 * factory with a std::any argument. Only the refusal popup and the shop read that argument.
 */
#include "inventory/screens/InventoryScreens.h"

#include "app/Game.h"
#include "inventory/screens/Eqp.h"
#include "inventory/screens/Gve.h"
#include "inventory/screens/Itm.h"
#include "inventory/screens/Itv.h"
#include "inventory/screens/Shp.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterInventoryScreens(Game& game) {
    ui::Navigator& nav = game.navigator();
    // Each factory captures `game` by reference, so the Game must outlive the navigator's
    // registrations.
    nav.registerScreen(screen_ids::itm, [&game](const std::any&) { return std::make_unique<Itm>(game); });
    nav.registerScreen(screen_ids::eqp, [&game](const std::any&) { return std::make_unique<Eqp>(game); });
    nav.registerScreen(screen_ids::gve, [&game](const std::any&) { return std::make_unique<Gve>(game); });
    nav.registerScreen(screen_ids::itv, [&game](const std::any& refused) {
        // std::any_cast throws std::bad_any_cast unless the argument holds a RefusedItem; the same
        // holds for the string in the shop factory.
        return std::make_unique<Itv>(game, std::any_cast<RefusedItem>(refused));
    });
    // The quest runner opens a shop with its node name.
    nav.registerScreen(screen_ids::shp, [&game](const std::any& node) {
        return std::make_unique<Shp>(game, std::any_cast<std::string>(node));
    });
}

}  // namespace tv
