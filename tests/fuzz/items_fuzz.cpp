// An items.dat as a quest's catalogue: read, every item shown as the screens show it, then
// the main quest played with it (its sounds play as items are used, swung and bought).
#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "common/DataError.h"
#include "inventory/ItemShowing.h"
#include "inventory/Shop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tv::fuzz::WriteInput("fuzz_items.dat", data, size);
    tv::fuzz::FuzzGame game;
    game.newGameAsBefore();
    try {
        tv::LoadItemCatalogue(game.character.items, path);
    } catch (const tv::DataError&) {
        return 0;
    }
    for (int item = 0; item <= tv::CATALOGUE_SIZE; ++item) {
        tv::ShowItem(game.settings.folders, item);
        tv::Buy(game.character.items, item);
    }
    game.character.items[tv::SLOT_WEAPON].value = 40;  // a weapon of the catalogue in hand
    game.play(100);
    return 0;
}
