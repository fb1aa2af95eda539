#pragma once
#include <string>
#include <vector>

#include "character/CharacterState.h"
#include "level/LevelState.h"
#include "multiplayer/SessionState.h"
#include "quest/QuestState.h"
#include "start/Settings.h"

namespace tv {

// The state the two resets of the game put back to its start.
struct GameResetParts {
    Settings& settings;
    CharacterState& character;
    QuestRunnerState& quest;
    LevelRuntimeState& level;
    SessionState& session;
};

// `ResetGameState`, when the main-quest and custom-quest screens open: the folders point
// at the game folder again (tvc.dat read again), the item table is emptied and the
// catalogue items.dat read again, and the character, quest and level flags go back to
// their start values. No level is built afterwards. Returns a line for each file that
// could not be read (the catalogue then stays empty, the videos come from the game folder).
std::vector<std::string> ResetGameState(GameResetParts parts);

// `ResetToTitle`'s state part, when a game is left: ResetGameState, `actionsDisabled` and
// `multiplayerActive` cleared. The caller shows the title screen; the lobby clears its
// `currentRoom` itself.
std::vector<std::string> ResetToTitle(GameResetParts parts);

}  // namespace tv
