#pragma once
#include <functional>
#include <string>

#include "character/CharacterState.h"
#include "character/NodeStart.h"
#include "platform/Engine3D.h"
#include "quest/QuestFile.h"
#include "quest/QuestState.h"

namespace tv {

// The logic behind the game menu's save and exit buttons and the quest screens' load
// button. The screens own the file dialogs, sounds and navigation.

// The folder the save and load dialogs start in: "saves/" in the game folder, or in the
// user's data folder when the game folder cannot be written; made when missing so that
// the first save has somewhere to go.
std::string SavesFolder(const std::string& gameFolder);

struct SaveOutcome {
    bool saved = false;
    std::string message;  // for the message popup when the save failed
};

// Save: present enemies take their position and heading from the engine, the player's
// position and heading come from the camera, and the whole game goes to `path` through a
// temporary file, so a failed save leaves any older file as it was.
SaveOutcome SaveGame(const std::string& path, CharacterState& character, QuestRunnerState& quest,
                     Engine3D& engine);

struct LoadOutcome {
    enum class Status { Loaded, WrongQuest, Unreadable };
    Status status = Status::Unreadable;
    std::string message;  // for the message popup when nothing was loaded
    NodeStart resume;     // where RunQuestNode resumes the game when loaded
};

// Load: a save of another quest is refused with "You need to run the <quest> quest to play
// this saved game!". The whole file is read before anything changes, so a missing, short
// or malformed save changes nothing and its message names the file and the line. When
// loaded: the quest's slot ranges and start values, then the saved record and enemies,
// replace the character's; `resumingSave` is set and the saved position becomes the quest
// start, so the level about to open keeps the saved enemies.
LoadOutcome LoadGame(const std::string& path, const QuestHeader& quest, CharacterState& character,
                     QuestRunnerState& runner);

// The exit button: the game screen's engine stops, the music stops, and the game returns
// to the title; a failure on the way still ends at the title.
void LeaveGame(Engine3D& engine, const std::function<void()>& stopMusic,
               const std::function<void()>& resetToTitle);

}  // namespace tv
