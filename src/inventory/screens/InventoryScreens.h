#pragma once

namespace tv {

struct Game;

// Registers the items screen `itm`, the equipment screen `eqp` with its refusal `itv`, and the shop `shp`.
void RegisterInventoryScreens(Game& game);

}  // namespace tv
