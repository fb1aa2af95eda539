// Every hostile enemy kind of the main quest in the game's own engine (null driver, real
// collision, the generated models): placed on the village road ahead of the player, it
// notices, runs up, strikes from within its melee range, and the player's blow reaches it
// there. The level runtime's own frame logic drives it all.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ShotWindow.h"
#include "engine/SoundService.h"
#include "level/LevelRuntime.h"
#include "level/LevelSetup.h"
#include "level/PlayerCombat.h"
#include "platform/StdRandom.h"
#include "quest/LevelFile.h"
#include "start/ConfigFiles.h"
#include "start/DataFolders.h"
#include "support/FakeAudioBackend.h"
#include "support/HeldKeySet.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class NoNodes : public NodeRunner {
public:
    void RunQuestNode(const std::string&, Single, Single, Single, Single) override {}
};

class MessageLog : public LevelScreen {
public:
    std::vector<std::string> lines;
    void messageAdded(const std::string& line) override { lines.push_back(line); }
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

// One hostile record of each enemy model the shipped levels use.
std::map<std::string, EnemyRecord> HostileKinds(const Settings& settings) {
    std::map<std::string, EnemyRecord> kinds;
    for (const auto& file : fs::directory_iterator(settings.folders.levelFolder)) {
        if (file.path().extension() != ".lvl") continue;
        const LevelData level =
            ReadLevelNode(file.path().string(), settings.folders.modelFolder, EnemyReading::Keep);
        for (const EnemyRecord& e : level.enemies)
            if (e.hostile) kinds.emplace(e.model, e);
    }
    return kinds;
}

class EnemyReach : public ::testing::Test, public Engine3DEvents {
protected:
    void SetUp() override {
        const std::string game = std::string(SHIPPED_GAME_FOLDER) + "/";
        ASSERT_TRUE(fs::exists(game + "lvl/village.lvl") && fs::exists(game + "3d/goblin.md2"))
            << "the main quest's levels or models are missing from " << game;
        settings.dataFolder = game;
        SetDataFolders(settings);
        window = levels::ShotWindow::Open(640, 480, this, true);
        ASSERT_NE(window, nullptr);
        Engine3D& engine = window->engine();
        setup = std::make_unique<LevelSetup>(engine, quest, level, character, settings);
        runtime = std::make_unique<LevelRuntime>(
            LevelContext{quest, level, character, caption, keys, settings.options, engine, held, sound, random, nodes, log});
        village = ReadLevelNode(settings.folders.levelFolder + "village.lvl", settings.folders.modelFolder,
                                EnemyReading::Keep);
        LoadItemCatalogue(character.items, game + "items.dat");
        character.items[REC_HP].value = character.items[REC_MAX_HP].value = 30000;
    }
    void TearDown() override {
        if (window) window->engine().Terminate();
    }

    // The village with only `enemy`, 30 ahead of the player on the road south of the bridge
    // and dropped from above onto the floor; the warm-up done.
    EnemyRecord& startWith(EnemyRecord enemy) {
        quest.level = village;
        quest.level.locationTriggers.clear();  // the opening cutscene at the start is not this test's
        enemy.startX = 288, enemy.startY = 25, enemy.startZ = -442, enemy.heading = 90;
        enemy.hp = 30000;
        quest.level.enemies = {enemy};
        quest.nodeStartX = 288, quest.nodeStartY = 10, quest.nodeStartZ = -472, quest.nodeStartHeading = 270;
        quest.lastTick = static_cast<Long>(now);
        log.lines.clear();
        level = LevelRuntimeState{};
        setup->ld();
        for (int i = 0; i < 40 && level.warmUp < WARM_UP_FRAMES; ++i) window->turn(now += 16);
        return quest.level.enemies[0];
    }

    void Ready() override { setup->Ready(); }
    void Frame() override { runtime->frame(now); }
    void CameraCollision(int) override { runtime->cameraCollision(); }

    Settings settings;
    KeyBindings keys = DefaultKeyBindings();
    HeldKeySet held;
    std::unique_ptr<levels::ShotWindow> window;
    QuestRunnerState quest;
    LevelRuntimeState level;
    CharacterState character;
    CutsceneCaption caption;
    FakeAudioBackend audio;
    SoundService sound{audio, [](const std::string&) {}};
    StdRandom random{3};
    NoNodes nodes;
    MessageLog log;
    LevelData village;
    std::unique_ptr<LevelSetup> setup;
    std::unique_ptr<LevelRuntime> runtime;
    std::uint32_t now = 1000;
};

TEST_F(EnemyReach, EveryKindRunsUpStrikesAndIsReachedByTheShortestWeapon) {
    const auto kinds = HostileKinds(settings);
    ASSERT_GE(kinds.size(), 5u);
    for (const auto& [model, record] : kinds) {
        SCOPED_TRACE(model);
        EnemyRecord& e = startWith(record);
        ASSERT_EQ(level.warmUp, WARM_UP_FRAMES);
        for (int f = 0; f < 600 && log.count(" dealt you") + log.count(" missed!") + log.count(" used ") < 3; ++f)
            window->turn(now += 16);
        EXPECT_GE(log.count(" dealt you") + log.count(" missed!") + log.count(" used "), 3)
            << "it never came to blows; at " << e.posX << ", " << e.posY << ", " << e.posZ;
        EXPECT_LE(runtime->context().distanceToPlayer(e.posX, e.posY, e.posZ), e.meleeRange);

        // Bare hands: the least reach of the catalogue.
        log.lines.clear();
        hitenemy(runtime->context(), 2, character.items[UNARMED_ITEM].reach);
        EXPECT_EQ(log.count(" damage to " + e.name), 1) << "the blow missed the enemy in front";
        window->engine().Terminate();
    }
}

}  // namespace
}  // namespace tv
