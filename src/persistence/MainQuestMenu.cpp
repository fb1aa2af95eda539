#include "persistence/MainQuestMenu.h"

#include "common/Paths.h"

namespace tv {

// questFile is set before the header is read, so it names main.qst even when ReadQuestHeader
// throws.
QuestHeader OpenMainQuest(const std::string& gameFolder, CharacterState& character,
                          const std::function<void()>& resetGameState) {
    resetGameState();
    character.questFile = MAIN_QUEST_FILE;
    return ReadQuestHeader(JoinPath(gameFolder, MAIN_QUEST_FILE));
}

NodeStart StartNewGame(const QuestHeader& quest, CharacterState& character, QuestRunnerState& runner) {
    // Slot ranges, then start values, then the start node and position; the returned NodeStart
    // copies the runner fields SetQuestStart has just filled.
    ApplyQuestSlotRanges(quest, character);
    ApplyQuestStartValues(quest, character);
    SetQuestStart(quest, runner);
    return NodeStart{runner.questStartNode, runner.questStartX, runner.questStartY, runner.questStartZ,
                     runner.questStartHeading};
}

}  // namespace tv
