// A shop node opened over the main quest's first level, answered and left; play goes
// on to where it leads.
#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "common/DataError.h"
#include "inventory/Shop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tv::fuzz::WriteInput("shops/fuzz.shp", data, size);
    try {
        tv::ReadShopFile(path);
    } catch (const tv::DataError&) {
        return 0;  // nothing to open
    }
    tv::fuzz::FuzzGame game;
    game.newGameAsBefore();
    game.run("fuzz.shp");
    game.play(40);
    return 0;
}
