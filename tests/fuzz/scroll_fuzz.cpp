// A scroll node opened over the main quest's first level, answered and left; play goes
// on to where it leads.
#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "common/DataError.h"
#include "dialog/ScrollFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tv::fuzz::WriteInput("scr/fuzz.scr", data, size);
    try {
        tv::ReadScrollFile(path);
    } catch (const tv::DataError&) {
        return 0;  // nothing to open
    }
    tv::fuzz::FuzzGame game;
    game.newGameAsBefore();
    game.run("fuzz.scr");
    game.play(40);
    return 0;
}
