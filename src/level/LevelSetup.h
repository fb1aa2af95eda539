#pragma once
#include <string>

#include "character/CharacterState.h"
#include "level/LevelState.h"
#include "quest/QuestState.h"
#include "start/Settings.h"

namespace tv {

class Engine3D;

// Step 7 of the scene set-up: the other player's avatar in a two-player game. The session
// code implements it once it exists; until then no avatar is placed and no message sent.
class PartnerAvatarPlacement {
public:
    virtual ~PartnerAvatarPlacement() = default;
    // Called after the enemies are placed, with the level's scene file name (which the
    // partner compares with its own and which goes into the session's messages).
    virtual void placePartnerAvatar(Engine3D& engine, const std::string& sceneFile) = 0;
};

// The logic of loading a level into the game screen: `ld` before the engine starts and
// `Ready` when it reports ready. The screen `Form3` calls these and does its own widget
// steps around them (bars, labels, the level-up button, the spell list, showing, enabling
// and focusing); everything here runs headless against Engine3D.
class LevelSetup {
public:
    LevelSetup(Engine3D& engine, QuestRunnerState& quest, LevelRuntimeState& level, const CharacterState& character,
               const Settings& settings);

    void setPartnerAvatarPlacement(PartnerAvatarPlacement* partner) { partner_ = partner; }

    // `ld` without its widgets: clears the node flags, the footstep counter, the message
    // box and the enemies' running flags, then starts the engine (Ready follows).
    void ld();

    // `Ready` without its widgets: render settings from the options, the scene read with
    // the level (`lodl`), the scene mode, the level's states (unless resuming a saved
    // game), the present enemies with their skins, the player at the node's start, fog
    // and font; then the level counts as loaded and play is unpaused.
    void Ready();

    // Reads a scene file (full path) and builds it; DataError when it cannot be read, in
    // which case nothing is built.
    void lodl(const std::string& sceneFile);

private:
    void applyStates();
    void placeEnemies();
    void placePlayer();

    Engine3D& engine_;
    QuestRunnerState& quest_;
    LevelRuntimeState& level_;
    const CharacterState& character_;
    const Settings& settings_;
    PartnerAvatarPlacement* partner_ = nullptr;
};

}  // namespace tv
