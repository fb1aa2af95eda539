// A classes file used by character creation: each class shown, the last confirmed, and
// the main quest's first level played with its start items.
#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "character/CharacterCreation.h"
#include "character/ClassesFile.h"
#include "common/DataError.h"
#include "persistence/MainQuestMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tv::QuestHeader header = tv::ReadQuestHeader(tv::fuzz::Scratch() + "main.qst");
    const std::string path = tv::fuzz::WriteInput("fuzz.cls", data, size);
    tv::ClassStartItems items;
    try {
        items = tv::ReadClassesFile(path);
    } catch (const tv::DataError&) {
        return 0;
    }
    tv::fuzz::FuzzGame game;
    game.newGameAsBefore();
    tv::CharacterCreation creation(game.character, items, tv::StartNewGame(header, game.character, game.quest));
    for (int k = 0; k < 3; ++k) {
        creation.nextClass();
        creation.statLines();
    }
    creation.confirm("Fuzz");
    game.play(60);
    return 0;
}
