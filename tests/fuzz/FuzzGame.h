#pragma once
// A headless game for the drivers: the quest runner, the level set-up and runtime, the
// cutscene player and the dialog, shop and scroll logic on the fake engine, played in the
// scratch copy of the shipped game. What the game would show in its message popup is
// collected in `messages` instead.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "cutscene/CutscenePlayer.h"
#include "engine/SoundService.h"
#include "level/LevelRuntime.h"
#include "level/LevelSetup.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/fake/FakeEngine3D.h"
#include "quest/QuestRunner.h"
#include "quest/QuestScreens.h"
#include "support/FakeAudioBackend.h"
#include "support/HeldKeySet.h"

namespace tv::fuzz {

class HandClock : public Clock {
public:
    std::uint32_t nowMs() override { return now; }
    std::uint32_t now = 1000;
};

// The same numbers every run, so a crashing input crashes again.
class FixedRandom : public Random {
public:
    float next() override {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) & 0xffffu) / 65536.0f;
    }
    std::uint32_t state = 1;
};

class FuzzGame : public Engine3DEvents, public QuestScreens {
public:
    // A new game of the warrior in the scratch game: its items.dat, default options and keys.
    FuzzGame();

    // A new game of the scratch game's main.qst: its start values, then its first node.
    void newGame();
    // The same, copied from a game that did it once in this process: the level is not read
    // again for every input.
    void newGameAsBefore();
    // RunQuestNode as the game calls it; a file that cannot be read becomes a message.
    void run(const std::string& node, Single x = 0, Single y = 0, Single z = 0, Single heading = 0);
    // `frames` loop turns of 25 ms, the player walking, turning, striking and casting in a
    // fixed pattern; a dialog, shop or scroll that opens is read, answered and left.
    void play(int frames);

    HandClock clock;
    FixedRandom random;
    FakeEngine3D engine;
    HeldKeySet held;
    FakeAudioBackend audio;
    SoundService sound{audio, [](const std::string&) {}};
    Settings settings;
    CutsceneState cut;
    QuestRunnerState quest;
    LevelRuntimeState level;
    CharacterState character;
    LevelScreen screen;
    std::vector<std::string> messages;

    CutscenePlayer player{CutsceneContext{cut, quest, level, character, settings, engine, sound, clock, runner}};
    QuestRunner runner{QuestRunner::Parts{quest, character, settings, sound, clock, *this}};
    LevelSetup setup{engine, quest, level, character, settings};
    LevelRuntime runtime{LevelContext{quest, level, character, cut.caption, settings.keys, settings.options, engine,
                                      held, sound, random, runner, screen, &player}};

    // Engine3DEvents
    void Ready() override {
        setup.Ready();
        runtime.refillSpellList();
    }
    void Frame() override { runtime.frame(clock.now); }
    void DrawOverlay() override { runtime.drawOverlay(); }
    void CameraCollision(int) override { runtime.cameraCollision(); }

    // QuestScreens: levels and cutscenes at once, the other screens on the next turn.
    void openLevel() override { setup.ld(); }
    void stopLevelView() override;
    void closeLevelView() override;
    void openDialog(const NodeFile& dialog) override { pending_.push_back(dialog); }
    void openShop(const NodeFile& shop) override { pending_.push_back(shop); }
    void openScroll(const NodeFile& scroll) override { pending_.push_back(scroll); }
    void startCutscene(const NodeFile& script) override;

private:
    void press(int turn);
    void showPending();
    void showDialog(const NodeFile& dialog);
    void showShop(const NodeFile& shop);
    void showScroll(const NodeFile& scroll);

    std::deque<NodeFile> pending_;
    bool questEnded_ = false;
};

}  // namespace tv::fuzz
