// A settings file of the game folder (CONFIG_FILE: options.cfg, rez.cfg, controls.cfg or
// tvc.dat) read by the start-up sequence, then the main quest played with what it set.
#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "start/StartProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::fuzz::WriteInput(CONFIG_FILE, data, size);
    tv::fuzz::FuzzGame game;
    tv::CharacterState character;
    const tv::StartReport report = tv::StartProgram(game.settings, character, tv::fuzz::Scratch());
    if (report.fatal) __builtin_trap();  // the shipped items.dat must always start the game
    game.newGame();
    game.play(40);
    return 0;
}
