// A cut script started on the main quest's first level and played to its end, for
// 300 frames at most.
#include "FuzzGame.h"
#include "FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::fuzz::WriteInput("cut/fuzz.cut", data, size);
    tv::fuzz::FuzzGame game;
    game.newGameAsBefore();
    game.run("fuzz.cut");
    for (int frame = 0; frame < 300 && game.level.cutsceneActive; ++frame) game.play(1);
    return 0;
}
