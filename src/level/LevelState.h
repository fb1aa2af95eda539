#pragma once
#include <string>
#include <vector>

#include "common/SeqTypes.h"

namespace tv {

// The statistics captions of the game screen, in the order of its labels.
struct StatisticsLabels {
    std::string name;        // Label1: the character's name followed by "'s Stats:"
    std::string hp;          // Label2
    std::string mp;          // Label3
    std::string weapon;      // Label4
    std::string jades;       // Label5
    std::string experience;  // Label6
    std::string level;       // Label7
    std::string magicLevel;  // Label8
    std::string power;       // Label9
    bool operator==(const StatisticsLabels&) const = default;
};

// What the level last saw of a key: held, and how many presses it had counted.
struct PressLatch {
    bool held = false;
    unsigned presses = 0;
};

// The game screen's own state while a level runs: the player's accepted position, the
// warm-up and tick accounting, key latches, death, and the HUD's cached values.
struct LevelRuntimeState {
    Single playerX = 0, playerY = 0, playerZ = 0;
    Integer warmUp = 0;             // frames since scene set-up, counted up to WARM_UP_FRAMES
    Single tickAccumulator = 0;     // frame time not yet turned into ticks
    PressLatch useLatch, attackLatch, castLatch;
    bool leftHeld = false, rightHeld = false;
    unsigned leftPresses = 0, rightPresses = 0;  // mouse buttons gone down over the screen
    bool collided = false;          // CameraCollision since the last player-input step
    Integer footstepCount = 0;
    bool playerDead = false;
    Integer deathCount = 0;
    bool actionsDisabled = false;   // side buttons and spells refuse
    bool cutsceneActive = false;
    bool listGuard = false;         // the next spell-list click restores the selection
    bool levelUpShown = false;      // the level-up button `Command1` shows
    bool gameOverShown = false;     // the death countdown has asked for the game-over screen

    // Bar widths in twips as last drawn; -1 makes the next tick redraw them.
    int hpBarTwips = -1, mpBarTwips = -1, rechargeBarTwips = -1;

    // The captions as last shown.
    StatisticsLabels labels;

    // The cutscene caption as the overlay lays it out, kept until the caption changes so
    // that no frame breaks it into lines again.
    std::string captionLaidOut;
    std::vector<std::string> captionLines;

    // The message box `text1`: every game message is a new line. Only the newest
    // MESSAGE_HISTORY are kept (the box shows its last few), so a long fight costs no more
    // to show than a short one.
    static constexpr std::size_t MESSAGE_HISTORY = 200;
    std::vector<std::string> messages;

    // The spell list `List1`: the record index of each entry, in list order.
    std::vector<int> spellRecords;

    // Actors, lights and sprites cut scripts have added to this scene: scripts that hand
    // over to each other could otherwise add without end.
    int madeByScripts = 0;
};

constexpr Integer WARM_UP_FRAMES = 15;

}  // namespace tv
