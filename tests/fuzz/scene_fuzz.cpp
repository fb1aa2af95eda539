// A scene file as the scene of a small level: read, built on the fake engine and played.
#include <fstream>

#include "FuzzGame.h"
#include "FuzzScratch.h"

namespace {

// A level with nothing of its own but the scene "fuzz.txt".
const char* const kLevel =
    "\"\"\n0\n5\n\"fuzz.txt\"\n0\n\"\"\n#FALSE#\n#FALSE#\n0\n0\n0\n0\n0\n0\n0\n#FALSE#\n\"\"\n\"\"\n0\n0\n0\n\"\"\n0\n"
    "\"States\"\nSTATEEND\n\"Enemies\"\nENDENEMY\n\"Action triggers\"\nENDACTTRIG\n\"Location triggers\"\nENDLOCTRIG\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool levelWritten = (std::ofstream(tv::fuzz::Scratch() + "lvl/fuzzscene.lvl") << kLevel, true);
    (void)levelWritten;
    tv::fuzz::WriteInput("3d/fuzz.txt", data, size);
    tv::fuzz::FuzzGame game;
    game.run("fuzzscene.lvl", 0, 0, 0, 0);
    game.play(40);
    return 0;
}
