// A shop node opened over the main quest's first level, answered and left; play goes
// on to where it leads.
#include "FuzzGame.h"
#include "FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::fuzz::WriteInput("shops/fuzz.shp", data, size);
    tv::fuzz::FuzzGame game;
    game.newGame();
    game.play(2);
    game.run("fuzz.shp");
    game.play(40);
    return 0;
}
