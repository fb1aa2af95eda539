#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialog/DialogLogic.h"
#include "dialog/ScrollLogic.h"
#include "engine/SoundService.h"
#include "platform/fake/FakeEngine3D.h"
#include "quest/NodeRunner.h"
#include "support/FakeAudioBackend.h"
#include "support/ManualClock.h"

namespace tv::testing {

inline std::string Fixture(const std::string& name) { return std::string(TV_DIALOG_FIXTURES) + name; }

// Joins values one a line, as the game writes its files.
inline std::string FileLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Audio whose music can be made to refuse to play, like a file that is not there.
class StoryAudio : public FakeAudioBackend {
public:
    bool musicRefused = false;
    bool playMusic(const std::string& path, bool loop, int volume) override {
        if (musicRefused) return false;
        return FakeAudioBackend::playMusic(path, loop, volume);
    }
};

// The quest runner as a dialog or scroll sees it: it remembers the nodes it was asked to run.
class RecordingNodes : public NodeRunner {
public:
    std::vector<NodeStart> runs;
    void RunQuestNode(const std::string& node, Single x, Single y, Single z, Single heading) override {
        runs.push_back({node, x, y, z, heading});
    }
};

// A loaded, paused level on the fake engine with the services a dialog or a scroll uses.
// Files the tests make go into a folder of the test's own.
class StoryHarness : public ::testing::Test {
public:
    FakeEngine3D engine;
    StoryAudio audio;
    SoundService sound{audio, [](const std::string&) {}};
    ManualClock clock{5000};
    Settings settings;
    DialogState dialogState;
    QuestRunnerState quest;
    CharacterState character;
    RecordingNodes nodes;
    std::string folder;

    DialogContext dialogContext() {
        return DialogContext{dialogState, quest, character, settings, &engine, sound, clock, nodes};
    }
    ScrollContext scrollContext() { return ScrollContext{character, settings, sound}; }

    StoryHarness() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = (std::filesystem::path(::testing::TempDir()) / "dialog" /
                  (std::string(test->test_suite_name()) + "." + test->name()))
                     .string() + "/";
        std::filesystem::create_directories(folder);
        settings.options[OPT_GAME_MUSIC] = true;
        settings.options[OPT_STORY_MUSIC] = true;
        settings.folders.portraitFolder = "portraits/";
        settings.folders.modelFolder = "3d/";
        settings.folders.soundFolder = "snd/";
        settings.folders.videoFolder = "video/";
        sound.SetSoundFolder("snd");
        audio.effectLength = 1;  // effects keep their slot, so each one played stays listed
        character.characterName = "Brannoc";
        engine.Initialise(false, false, 0, 0, 32);
        engine.runTurn(clock.now);
        quest.levelLoaded = true;
        quest.paused = true;
    }

    // Writes a file into the test's folder and returns its path.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder + name, std::ios::binary) << text;
        return folder + name;
    }

    EnemyRecord& addEnemy(const std::string& model, bool present, float x = 0, float z = 0) {
        EnemyRecord e;
        e.model = model;
        e.present = present;
        e.startX = x, e.startZ = z;
        e.alertSound = model.substr(0, model.size() > 4 ? model.size() - 4 : 0) + "_alert.wav";
        if (present) e.actor = engine.AddActor(2, "3d/" + model, x, 0, z);
        quest.level.enemies.push_back(e);
        return quest.level.enemies.back();
    }

    // The sound files played as effects, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> played;
        for (int channel : audio.started) played.push_back(std::filesystem::path(audio.loaded[channel]).filename().string());
        return played;
    }
};

}  // namespace tv::testing
