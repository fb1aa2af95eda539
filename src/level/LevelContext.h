#pragma once
#include <string>

#include "character/CharacterState.h"
#include "level/CutsceneSeam.h"
#include "level/LevelState.h"
#include "level/SessionSeam.h"
#include "quest/NodeRunner.h"
#include "quest/QuestState.h"
#include "start/Settings.h"

namespace tv {

class Engine3D;
class HeldKeys;
class Random;
class SoundService;

// The three bars of the game screen.
enum class HudBar { Hp, Mp, Recharge };

// What the game screen shows on behalf of the level runtime. Every call has an empty
// default, so a screen (or a test) serves only what it needs.
class LevelScreen {
public:
    virtual ~LevelScreen() = default;
    // A line was added to the message box.
    virtual void messageAdded(const std::string& /*line*/) {}
    // One or more statistics captions changed.
    virtual void labelsChanged(const StatisticsLabels& /*labels*/) {}
    // A bar's width changed (in twips, 15 to a pixel).
    virtual void barChanged(HudBar /*bar*/, int /*twips*/) {}
    // Experience is past the next threshold: the level-up button shows (asked every tick
    // while it is, so a button the level-up screen hid comes back).
    virtual void showLevelUpButton() {}
    // The death countdown ended: the game-over screen opens (the engine has stopped).
    virtual void showGameOver() {}
    // The known spells changed (a book was read): the spell list is filled again and the
    // selected spell stays selected.
    virtual void spellsChanged() {}
};

// Everything the level runtime reads and changes: the game's state and the services it
// calls. The screen that owns the runtime builds it once per game.
struct LevelContext {
    QuestRunnerState& quest;
    LevelRuntimeState& level;
    CharacterState& character;
    const CutsceneCaption& caption;
    const KeyBindings& keys;
    const Options& options;
    Engine3D& engine;
    const HeldKeys& held;  // the keys the player holds
    SoundService& sound;
    Random& random;
    NodeRunner& nodes;
    LevelScreen& screen;
    CutsceneDriver* cutscene = nullptr;  // set once cutscenes are played
    LevelSession* session = nullptr;     // set in a two-player game

    ItemTable& items() { return character.items; }
    Single& value(int record) { return character.items[static_cast<std::size_t>(record)].value; }

    // PlaySound of a record's sound; a record that names none plays nothing.
    void playSound(const std::string& file);
    // Distance from the player's accepted position.
    Single distanceToPlayer(Single x, Single y, Single z) const;
    // `getkey`: whether the key bound to an action is down (never while the engine takes
    // no keyboard); the codes 999 and 998 stand for the left and right mouse buttons held
    // over the screen.
    bool keyDown(KeyAction action);
    // How many times the key or button bound to an action went down (wrapping).
    unsigned pressCount(KeyAction action);
    // A game message, added to the message box as a new line.
    void addMessage(const std::string& line);
};

}  // namespace tv
