// A saved game of the main quest loaded as the load button does, then resumed: its level
// opened with the saved enemies and played.
#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "common/DataError.h"
#include "persistence/GameSaving.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tv::QuestHeader header = tv::ReadQuestHeader(tv::fuzz::Scratch() + "main.qst");
    const std::string path = tv::fuzz::WriteInput("saves/fuzz.tvs", data, size);
    tv::fuzz::FuzzGame game;
    const tv::LoadOutcome loaded = tv::LoadGame(path, header, game.character, game.quest);
    if (loaded.status != tv::LoadOutcome::Status::Loaded) return 0;
    const tv::NodeStart& at = loaded.resume;
    game.run(at.node, at.x, at.y, at.z, at.heading);
    game.play(100);
    return 0;
}
