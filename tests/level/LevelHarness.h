#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/SoundService.h"
#include "support/HeldKeySet.h"
#include "level/LevelRuntime.h"
#include "platform/Random.h"
#include "platform/fake/FakeEngine3D.h"
#include "quest/QuestNames.h"
#include "start/ConfigFiles.h"
#include "support/FakeAudioBackend.h"

namespace tv::testing {

// Hands out the numbers a test lists, in order; once they run out it repeats the last.
class ScriptedRandom : public Random {
public:
    std::deque<float> values;
    int drawn = 0;
    float next() override {
        ++drawn;
        if (values.empty()) return last_;
        last_ = values.front();
        values.pop_front();
        return last_;
    }
    void script(std::initializer_list<float> v) { values.insert(values.end(), v); }

private:
    float last_ = 0;
};

// The quest runner as the level sees it: remembers the nodes run and does to the state
// what the real one does (a level or scroll node replaces the level and its lists, a
// cutscene starts, a dialog pauses).
class RecordingNodeRunner : public NodeRunner {
public:
    struct Call {
        std::string node;
        Single x, y, z, heading;
    };
    RecordingNodeRunner(QuestRunnerState& quest, LevelRuntimeState& level) : quest_(quest), level_(level) {}
    std::vector<Call> calls;
    void RunQuestNode(const std::string& node, Single x, Single y, Single z, Single heading) override {
        calls.push_back({node, x, y, z, heading});
        if (!IsQuestNodeName(node)) return;  // as the quest runner: nothing starts, nothing pauses
        quest_.paused = true;
        const std::string kind = node.size() >= 3 ? node.substr(node.size() - 3) : "";
        if (kind == "lvl" || kind == "scr") {
            quest_.nodeChanged = true;
            quest_.level = LevelData{};
        } else if (kind == "cut") {
            level_.cutsceneActive = true;
            quest_.paused = false;
        }
    }

private:
    QuestRunnerState& quest_;
    LevelRuntimeState& level_;
};

// The fake audio backend, also keeping the file of every effect started.
class RecordingAudio : public FakeAudioBackend {
public:
    std::vector<std::string> played;  // file names without the folder
    void playEffect(int channel) override {
        FakeAudioBackend::playEffect(channel);
        const std::string& path = loaded[static_cast<std::size_t>(channel)];
        played.push_back(path.substr(path.find_last_of('/') + 1));
    }
};

class RecordingScreen : public LevelScreen {
public:
    std::vector<std::string> messages;
    std::vector<StatisticsLabels> labels;
    std::vector<std::pair<HudBar, int>> bars;
    int levelUpShown = 0;
    int gameOver = 0;
    void messageAdded(const std::string& line) override { messages.push_back(line); }
    void labelsChanged(const StatisticsLabels& l) override { labels.push_back(l); }
    void barChanged(HudBar bar, int twips) override { bars.emplace_back(bar, twips); }
    void showLevelUpButton() override { ++levelUpShown; }
    void showGameOver() override { ++gameOver; }
};

// Virtual-key codes of the default bindings (attack and cast are the mouse buttons).
constexpr int VK_UP = 38, VK_DOWN = 40, VK_SPACE = 32;

// A level on the fake engine with every service the runtime calls; the engine's events
// reach the runtime as they reach the game screen.
class LevelHarness : public Engine3DEvents {
public:
    FakeEngine3D engine;
    HeldKeySet held;
    RecordingAudio audio;
    std::vector<std::string> soundReports;
    SoundService sound{audio, [this](const std::string& m) { soundReports.push_back(m); }};
    ScriptedRandom random;
    QuestRunnerState quest;
    LevelRuntimeState level;
    CharacterState character;
    CutsceneCaption caption;
    KeyBindings keys = DefaultKeyBindings();
    Options options;
    RecordingNodeRunner nodes{quest, level};
    RecordingScreen screen;
    LevelRuntime runtime{LevelContext{quest, level, character, caption, keys, options, engine, held, sound, random, nodes,
                                      screen}};
    std::uint32_t now = 1000;

    LevelHarness() {
        options[OPT_GAME_MUSIC] = true;
        sound.SetSoundFolder("snd");
        sound.LoadSoundSlot(SoundService::kFootstepSlot2, "w2.wav");
        sound.LoadSoundSlot(SoundService::kFootstepSlot1, "w1.wav");
        engine.setEvents(this);
        engine.Initialise(false, false, 0, 0, 32);
        quest.paused = true;  // as until scene set-up ends
        engine.runTurn(now);  // Ready
        quest.paused = false;
        character.items[REC_HP].value = 40;
        character.items[REC_MAX_HP].value = 40;
        character.items[REC_MP].value = 10;
        character.items[REC_MAX_MP].value = 10;
        quest.lastTick = static_cast<Long>(now);
        quest.level.header.playerSpeed = 2;
    }

    LevelContext& ctx() { return runtime.context(); }

    // The level past its warm-up, as after 15 frames.
    void skipWarmUp() { level.warmUp = WARM_UP_FRAMES; }

    // One engine frame `ms` after the previous one.
    void frame(std::uint32_t ms = 50) {
        now += ms;
        engine.runTurn(now);
    }

    // An enemy with an actor at x, 0, z, present and hostile, in sight.
    EnemyRecord& addEnemy(const std::string& name, float x, float z) {
        EnemyRecord e;
        e.name = name;
        e.present = true;
        e.hostile = true;
        e.startX = x, e.startZ = z;
        e.lastX = x, e.lastZ = z;
        e.actor = engine.AddActor(2, name + ".md2", x, 0, z);
        engine.setActorInView(e.actor, true);
        quest.level.enemies.push_back(e);
        return quest.level.enemies.back();
    }

    void Frame() override { runtime.frame(now); }
    void DrawOverlay() override { runtime.drawOverlay(); }
    void CameraCollision(int) override { runtime.cameraCollision(); }
    void MouseDown(int button) override { runtime.mouseDown(button); }
    void MouseUp(int button) override { runtime.mouseUp(button); }
    void Restored() override { runtime.restored(); }
};

}  // namespace tv::testing
