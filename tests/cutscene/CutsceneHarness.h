#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/DataError.h"
#include "common/Paths.h"
#include "cutscene/CutscenePlayer.h"
#include "engine/SoundService.h"
#include "level/LevelRuntime.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/fake/FakeEngine3D.h"
#include "start/ConfigFiles.h"
#include "support/HeldKeySet.h"
#include "support/FakeAudioBackend.h"

namespace tv::testing {

class HandClock : public Clock {
public:
    std::uint32_t nowMs() override { return now; }
    std::uint32_t now = 1000;
};

class ZeroRandom : public Random {
public:
    float next() override { return 0; }
};

// The quest runner as a cutscene sees it: a cut node loads its script as the game screen
// does (a broken one shows its message and play goes on); any other node is remembered.
class CutNodeRunner : public NodeRunner {
public:
    struct Call {
        std::string node;
        Single x, y, z, heading;
    };
    std::vector<Call> calls;
    std::vector<std::string> messages;  // what the message popup showed
    CutscenePlayer* player = nullptr;
    std::string cutFolder;
    QuestRunnerState* quest = nullptr;

    void RunQuestNode(const std::string& node, Single x, Single y, Single z, Single heading) override {
        calls.push_back({node, x, y, z, heading});
        const bool cut = node.size() >= 3 && node.compare(node.size() - 3, 3, "cut") == 0;
        if (!cut) {
            quest->paused = true;
            return;
        }
        try {
            player->LoadCutScript(node, JoinPath(cutFolder, node));
        } catch (const DataError& e) {
            messages.push_back(e.what());
        }
        quest->paused = false;
        player->context().engine.SetPaused(false);
    }
};

// A level on the fake engine with the cutscene player plugged into its frame handling.
// Scripts are written by the tests into their own folder.
class CutsceneHarness : public Engine3DEvents {
public:
    FakeEngine3D engine;
    HeldKeySet held;
    FakeAudioBackend audio;
    std::vector<std::string> soundReports;
    SoundService sound{audio, [this](const std::string& m) { soundReports.push_back(m); }};
    HandClock clock;
    ZeroRandom random;
    Settings settings;
    CutsceneState cut;
    QuestRunnerState quest;
    LevelRuntimeState level;
    CharacterState character;
    CutNodeRunner nodes;
    LevelScreen screen;
    std::string folder;
    CutscenePlayer player{CutsceneContext{cut, quest, level, character, settings, engine, sound, clock, nodes}};
    LevelRuntime runtime{LevelContext{quest, level, character, cut.caption, settings.keys, settings.options,
                                      engine, held, sound, random, nodes, screen, &player}};

    CutsceneHarness() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = (std::filesystem::path(::testing::TempDir()) / "cutscene" /
                  (std::string(test->test_suite_name()) + "." + test->name()))
                     .string();
        std::filesystem::create_directories(folder);
        settings.keys = DefaultKeyBindings();
        settings.options[OPT_GAME_MUSIC] = true;
        settings.folders.modelFolder = "3d/";
        settings.folders.soundFolder = "snd/";
        settings.folders.cutFolder = folder + "/";
        sound.SetSoundFolder("snd");
        nodes.player = &player;
        nodes.cutFolder = settings.folders.cutFolder;
        nodes.quest = &quest;
        engine.setEvents(this);
        engine.Initialise(false, false, 0, 0, 32);
        engine.runTurn(clock.now);  // Ready
        quest.lastTick = static_cast<Long>(clock.now);
        quest.level.header.playerSpeed = 2;
        level.warmUp = WARM_UP_FRAMES;
        character.classModel = "war.md2";
    }

    // Writes a script into the cut folder.
    void write(const std::string& node, const std::string& text) {
        std::ofstream(JoinPath(folder, node), std::ios::binary) << text;
    }
    // Writes and loads a script as the quest runner would.
    void load(const std::string& text, const std::string& node = "t.cut") {
        write(node, text);
        nodes.RunQuestNode(node, 0, 0, 0, 0);
    }

    // One call of the driver after a frame of `hundredths`, as the frame handling makes it.
    void step(Single hundredths = 2.5f) {
        quest.frameTime = hundredths;
        player.RunCutsceneFrame();
    }
    // Driver calls until the cutscene ends (at most `limit`); returns how many it took.
    int stepsToEnd(Single hundredths = 2.5f, int limit = 1000) {
        int n = 0;
        while (level.cutsceneActive && n < limit) step(hundredths), ++n;
        return n;
    }

    // One engine frame `ms` after the previous one: the game screen's frame and overlay.
    void frame(std::uint32_t ms = 25) {
        clock.now += ms;
        engine.runTurn(clock.now);
    }

    EnemyRecord& addEnemy(const std::string& model, float x, float z) {
        EnemyRecord e;
        e.model = model;
        e.present = true;
        e.startX = x, e.startZ = z;
        e.lastX = x, e.lastZ = z;
        e.actor = engine.AddActor(2, "3d/" + model, x, 0, z);
        quest.level.enemies.push_back(e);
        return quest.level.enemies.back();
    }

    const FakeEngine3D::Actor& actor(int handle) {
        const FakeEngine3D::Actor* a = engine.actor(handle);
        EXPECT_NE(a, nullptr) << "actor " << handle;
        static const FakeEngine3D::Actor none;
        return a ? *a : none;
    }

    void Frame() override { runtime.frame(clock.now); }
    void DrawOverlay() override { runtime.drawOverlay(); }
};

// A script of commands after a header and a letterbox switch, one value per line.
inline std::string Script(const std::string& commands, bool letterbox = false) {
    return std::string("\"scene\"\r\n") + (letterbox ? "#TRUE#" : "#FALSE#") + "\r\n" + commands + "\"END\"\r\n";
}

}  // namespace tv::testing
