// A character file imported as the import button does into a game of the main quest,
// which is then played with it.
#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "persistence/CharacterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tv::fuzz::WriteInput("saves/fuzz.chr", data, size);
    tv::fuzz::FuzzGame game;
    game.newGameAsBefore();
    if (!tv::ImportCharacter(path, game.character).done) return 0;
    game.play(60);
    return 0;
}
