// A cut script started on the main quest's first level and played for 300 frames.
#include "FuzzGame.h"
#include "FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::fuzz::WriteInput("cut/fuzz.cut", data, size);
    tv::fuzz::FuzzGame game;
    game.newGame();
    game.run("fuzz.cut");
    game.play(300);
    return 0;
}
