#pragma once
#include <functional>
#include <string>

#include "character/CharacterState.h"
#include "character/NodeStart.h"
#include "persistence/GameSaving.h"
#include "quest/QuestFile.h"
#include "quest/QuestState.h"
#include "start/Settings.h"

namespace tv {

// A custom quest chosen on the title screen: a quest file anywhere on disk with the data
// folders of a quest beside it.
struct CustomQuest {
    std::string path;    // the quest file's full path
    std::string folder;  // the folder holding it, ending in "/"
    QuestHeader header;
};

// The quest folder: the quest file's full path without the quest file's name.
std::string QuestFolderOf(const std::string& questPath, const std::string& questFile);

// Opening the custom-quest screen: the game state is reset, the chosen file becomes the
// quest in play (`questFile` its bare name, `gameFolder` its full path) and its header is
// read (DataError naming the file and line when it cannot be). A quest without its own
// catalogue plays with the default one, so it takes the main quest's slot ranges, which
// describe that catalogue (the header's own stay when main.qst cannot be read).
CustomQuest OpenCustomQuest(const std::string& questPath, Settings& settings, CharacterState& character,
                            const std::function<void()>& resetGameState);

// Points every data folder, the cut-script, sound and video folders included, at the
// quest folder's sub-folder of the same name (letter case ignored). A sub-folder the
// quest lacks keeps the game folder's, so the quest plays with what it has.
void PointFoldersAtQuest(const std::string& questFolder, Settings& settings);

// The new game button: the quest's own items.dat (when it has one) is read first, so a
// broken one changes nothing (DataError); then the folders point at the quest, the slot
// ranges and start values go into the character and the quest's first node becomes the
// quest start, which character creation starts on confirmation.
NodeStart StartCustomGame(const CustomQuest& quest, Settings& settings, CharacterState& character,
                          QuestRunnerState& runner);

// The load button: a save belongs to the quest file it names (exact name, any folder);
// a save of another quest gets the wrong-quest message and changes nothing. When loaded,
// the folders point at the quest. The save carries records 1 to 200 whole, so the quest's
// catalogue has nothing left to add.
LoadOutcome LoadCustomGame(const std::string& savePath, const CustomQuest& quest, Settings& settings,
                           CharacterState& character, QuestRunnerState& runner);

}  // namespace tv
