#include "inventory/screens/InventoryScreens.h"

#include "app/Game.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterInventoryScreens(Game& game) {
    (void)game;
}

}  // namespace tv
