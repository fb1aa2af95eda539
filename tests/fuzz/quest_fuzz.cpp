// A quest header opened as a custom quest, a character created for it, and its first
// node played. The quest folder has no sub-folders: it plays with the game folder's.
#include <filesystem>

#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "character/CharacterCreation.h"
#include "character/ClassesFile.h"
#include "common/DataError.h"
#include "persistence/CustomQuest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool folderMade = std::filesystem::create_directories(tv::fuzz::Scratch() + "quest");
    (void)folderMade;
    const std::string path = tv::fuzz::WriteInput("quest/fuzz.qst", data, size);
    tv::fuzz::FuzzGame game;
    try {
        const tv::CustomQuest quest = tv::OpenCustomQuest(path, game.settings, game.character, [] {});
        const tv::NodeStart start = tv::StartCustomGame(quest, game.settings, game.character, game.quest);
        tv::CharacterCreation creation(game.character,
                                       tv::ReadClassesFile(game.settings.folders.scriptFolder + tv::CLASSES_FILE), start);
        const tv::CreationOutcome outcome = creation.confirm("Fuzz");
        game.run(outcome.start.node, outcome.start.x, outcome.start.y, outcome.start.z, outcome.start.heading);
        game.play(60);
    } catch (const tv::DataError&) {
    }
    return 0;
}
