// A level file run as a quest node: read with the scene it names, set up on the fake
// engine, then played for a few seconds (enemies, triggers and the nodes they start).
#include "FuzzGame.h"
#include "FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::fuzz::WriteInput("lvl/fuzz.lvl", data, size);
    tv::fuzz::FuzzGame game;
    game.run("fuzz.lvl", 0, 0, 0, 0);
    game.play(200);
    return 0;
}
