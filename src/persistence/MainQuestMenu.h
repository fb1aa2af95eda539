#pragma once
#include <functional>
#include <string>

#include "character/CharacterState.h"
#include "character/NodeStart.h"
#include "quest/QuestFile.h"
#include "quest/QuestState.h"

namespace tv {

constexpr const char* MAIN_QUEST_FILE = "main.qst";

// Opening the main quest screen: the game state is reset, the main quest becomes the quest
// in play and its header is read from the game folder (DataError when it cannot be).
QuestHeader OpenMainQuest(const std::string& gameFolder, CharacterState& character,
                          const std::function<void()>& resetGameState);

// The new game button: the quest's slot ranges and start values go into the character and
// its first node becomes the quest start, which character creation starts on confirmation.
NodeStart StartNewGame(const QuestHeader& quest, CharacterState& character, QuestRunnerState& runner);

}  // namespace tv
