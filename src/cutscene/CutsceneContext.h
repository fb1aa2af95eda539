#pragma once
#include <optional>

#include "character/CharacterState.h"
#include "cutscene/CutsceneState.h"
#include "level/LevelState.h"
#include "quest/QuestState.h"
#include "start/Settings.h"

namespace tv {

class Clock;
class Engine3D;
class LevelSession;
class NodeRunner;
class SoundService;

// Everything a cutscene reads and changes: the game's state and the services its commands
// call. The game screen builds it once, with the engine of its 3D view.
struct CutsceneContext {
    CutsceneState& cut;
    QuestRunnerState& quest;       // the level's enemies, startsInCutscene, lastTick, frameTime
    LevelRuntimeState& level;      // cutsceneActive, actionsDisabled, the player's position
    CharacterState& character;     // quest variables, the class model, the music playing
    const Settings& settings;      // the 3d and sound folders, the game music option
    Engine3D& engine;
    SoundService& sound;
    Clock& clock;
    NodeRunner& nodes;             // LOADFILE hands over through the quest runner
    LevelSession* session = nullptr;  // set in a two-player game

    // `lastTick` = now: time spent in a slow command does not count as frame time.
    void restartFrameTime();
    // Enemy `number` (from 1) of the loaded level; null when the level has no such enemy.
    EnemyRecord* enemy(int number);
};

// An actor number of a script resolved when its command runs.
struct CutActor {
    int handle = 0;  // the engine actor
    int enemy = 0;   // the enemy number when it was given as an enemy, else 0
};

// 0 or more is an engine handle; PLAYER_ACTOR_REF the player model of ADDPLAYERACTOR; any
// other negative -n the current actor of enemy n. Empty when the level has no enemy n.
std::optional<CutActor> ResolveActor(CutsceneContext& ctx, Integer actor);

}  // namespace tv
