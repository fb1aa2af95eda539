// A dialog node opened over the main quest's first level, answered and left; play goes
// on to where it leads.
#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "common/DataError.h"
#include "dialog/DialogFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tv::fuzz::WriteInput("dlg/fuzz.dlg", data, size);
    try {
        tv::ReadDialogFile(path);
    } catch (const tv::DataError&) {
        return 0;  // nothing to open
    }
    tv::fuzz::FuzzGame game;
    game.newGameAsBefore();
    game.run("fuzz.dlg");
    game.play(40);
    return 0;
}
