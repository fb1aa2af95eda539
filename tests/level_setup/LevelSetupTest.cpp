/*
 * Loads the meadow fixture level and runs LevelSetup on a logging fake engine to check what ld and
 * Ready each do. ld clears the node flags and runtime state and initialises the engine, leaving
 * the quest paused. Ready then applies render settings, builds the scene, enemies, partner avatar
 * and camera, and unpauses. The fixture fills in the quest's start position and the flags ld must
 * clear, and load runs both steps in order.
 */
#include <gtest/gtest.h>

#include "common/DataError.h"
#include "level/LevelSetup.h"
#include "quest/LevelFile.h"
#include "SettingsLog.h"

namespace tv {
namespace {

// The fixture game folder; models resolve under its 3d folder.
const std::string kGame = TV_QUEST_FIXTURES;
const std::string kModels = kGame + "3d/";
// Scene actors and textures are created first, so enemy actor handles start at kSceneActors + 1
// and skins at kSceneTextures + 1.
constexpr int kSceneActors = 3;    // tree, banner, rock
constexpr int kSceneTextures = 2;  // grass, leaves

// The fixture level: enemy 1 a wolf, enemy 2 a bandit; state 1 turns the wolf into a
// friendly dog at (5, 1, 6) when record 131 is 2, state 2 removes the bandit when it is above 5.
class LevelSetupTest : public ::testing::Test {
protected:
    LevelSetupTest() {
        settings.folders.modelFolder = kModels;
        settings.options[OPT_HARDWARE_3D] = true;
        settings.options[OPT_BACKCULLING] = true;
        quest.level = ReadLevelNode(kGame + "lvl/meadow.lvl", kModels, EnemyReading::Keep);
        quest.nodeStartX = 12.5f;
        quest.nodeStartY = 10;
        quest.nodeStartZ = -40;
        quest.nodeStartHeading = 90;
        quest.paused = true;
        quest.nodeChanged = true;
        // ld is expected to clear nodeChanged and engineStopped, while paused stays set until
        // Ready.
        quest.engineStopped = true;
    }

    void load() {
        setup.ld();
        setup.Ready();
    }

    // The record the fixture's enemy states test.
    Single& variable() { return character.items[FIRST_QUEST_VARIABLE].value; }
    // Enemies are numbered from 1, as in the fixture comment.
    const EnemyRecord& enemy(int n) { return quest.level.enemies[static_cast<std::size_t>(n - 1)]; }

    test::SettingsLoggingEngine engine;
    Settings settings;
    QuestRunnerState quest;
    LevelRuntimeState level;
    CharacterState character;
    LevelSetup setup{engine, quest, level, character, settings};
};

TEST_F(LevelSetupTest, LdClearsTheNodeFlagsAndStartsTheEngine) {
    level.messages = {"old news"};
    level.footstepCount = 7;
    quest.level.enemies[0].running = true;
    setup.ld();
    EXPECT_FALSE(quest.nodeChanged);
    EXPECT_FALSE(quest.engineStopped);
    EXPECT_TRUE(level.messages.empty());
    EXPECT_EQ(level.footstepCount, 0);
    EXPECT_FALSE(enemy(1).running);
    EXPECT_TRUE(engine.initialised());
    EXPECT_EQ(engine.log, std::vector<std::string>{"Initialise 1"});  // option 5 picks the hardware
    EXPECT_TRUE(quest.paused);  // until Ready
}

TEST_F(LevelSetupTest, ReadyAppliesRenderSettingsInOrderThenBuildsTheLevel) {
    load();
    // The log keeps every engine setting in call order, starting with ld's Initialise.
    const std::vector<std::string> expected = {
        "Initialise 1",         "SetShading 1",         "SetMultitexturing 0",  "SetFilterB 3",
        "SetFilterA 3",         "ApplyBackculling1 1",  "ApplyBackculling2 1",  "ApplyHiddenOption1 0",
        "ApplyHiddenOption2 0", "SetFont Verdana 8 bold"};
    EXPECT_EQ(engine.log, expected);

    EXPECT_EQ(engine.sceneMode(), 1);
    EXPECT_TRUE(engine.KeyboardEnabled());
    EXPECT_TRUE(engine.mouseEnabled());
    // The three scene actors plus the two enemies.
    EXPECT_EQ(engine.actorCount(), kSceneActors + 2);
    EXPECT_TRUE(engine.fog().on);
    EXPECT_FLOAT_EQ(engine.fog().density, .01f);
    EXPECT_FLOAT_EQ(engine.fog().colour.r, .6f);  // the header's third fog value comes first
    EXPECT_FLOAT_EQ(engine.fog().colour.b, .2f);

    EXPECT_FLOAT_EQ(engine.camera().position.x, 12.5f);
    EXPECT_FLOAT_EQ(engine.camera().position.z, -40);
    EXPECT_FLOAT_EQ(engine.camera().heading, 90);
    EXPECT_FLOAT_EQ(level.playerX, 12.5f);
    EXPECT_FLOAT_EQ(level.playerY, 10);
    EXPECT_FLOAT_EQ(level.playerZ, -40);

    EXPECT_TRUE(quest.levelLoaded);
    EXPECT_FALSE(quest.paused);
    EXPECT_EQ(level.warmUp, 0);
    EXPECT_TRUE(level.listGuard);
    EXPECT_EQ(level.hpBarTwips, -1);
    EXPECT_EQ(level.mpBarTwips, -1);
    EXPECT_EQ(level.rechargeBarTwips, -1);
}

TEST_F(LevelSetupTest, PresentEnemiesStandWhereTheyStartWithTheirSkins) {
    load();
    const EnemyRecord& wolf = enemy(1);
    // The wolf is the first actor after the scene's three.
    ASSERT_EQ(wolf.actor, kSceneActors + 1);
    const auto* actor = engine.actor(wolf.actor);
    EXPECT_EQ(actor->kind, 2);
    EXPECT_EQ(actor->file, kModels + "wolf.md2");
    EXPECT_FLOAT_EQ(actor->position.x, 30);
    EXPECT_FLOAT_EQ(actor->position.z, 40);
    EXPECT_FLOAT_EQ(actor->rotation.y, 90);
    EXPECT_EQ(actor->mode, 1);
    EXPECT_FALSE(actor->animation.playing());
    // Its skin is the first texture after the scene's two.
    EXPECT_EQ(wolf.skin, kSceneTextures + 1);
    EXPECT_EQ(engine.texture(wolf.skin)->file, kModels + "wolf.bmp");
    EXPECT_EQ(actor->texture, wolf.skin);
    EXPECT_FALSE(actor->translucent);
    EXPECT_FLOAT_EQ(wolf.lastX, 30);
    EXPECT_FLOAT_EQ(wolf.lastZ, 40);
    EXPECT_TRUE(engine.actor(enemy(2).actor)->translucent);  // the bandit's render flag
}

TEST_F(LevelSetupTest, StatesChangeEnemiesOnlyWhenTheyHoldAndNotInASavedGame) {
    struct Case {
        const char* name;
        Single variable;
        bool resuming;
        const char* wolfModel;
        bool wolfHostile;
        bool banditShown;
    } cases[] = {
        {"no state holds", 0, false, "wolf.md2", true, true},
        {"the first state holds", 2, false, "dog.md2", false, true},
        {"the second removes the bandit before it is drawn", 6, false, "wolf.md2", true, false},
        {"a saved game applies none", 2, true, "wolf.md2", true, true},
    };
    // Each case rereads the level, because load changes the enemy records.
    for (const Case& c : cases) {
        quest.level = ReadLevelNode(kGame + "lvl/meadow.lvl", kModels, EnemyReading::Keep);
        variable() = c.variable;
        quest.resumingSave = c.resuming;
        load();
        EXPECT_EQ(enemy(1).model, c.wolfModel) << c.name;
        EXPECT_EQ(enemy(1).hostile, c.wolfHostile) << c.name;
        EXPECT_EQ(engine.actor(enemy(1).actor)->file, kModels + c.wolfModel) << c.name;
        EXPECT_EQ(enemy(2).actor != 0, c.banditShown) << c.name;
        EXPECT_EQ(engine.actorCount(), kSceneActors + 1 + (c.banditShown ? 1 : 0)) << c.name;
        // Ready clears resumingSave in every case, so each later load applies the states again.
        EXPECT_FALSE(quest.resumingSave) << c.name;
    }
    // The dog stands where the state puts it, turned to the state's heading.
    quest.level = ReadLevelNode(kGame + "lvl/meadow.lvl", kModels, EnemyReading::Keep);
    // Value 2 makes the first state hold: the wolf becomes the dog at (5, 6) with heading 45.
    variable() = 2;
    load();
    const auto* dog = engine.actor(enemy(1).actor);
    EXPECT_FLOAT_EQ(dog->position.x, 5);
    EXPECT_FLOAT_EQ(dog->position.z, 6);
    EXPECT_FLOAT_EQ(dog->rotation.y, 45);
    EXPECT_EQ(engine.texture(enemy(1).skin)->file, kModels + "dog.bmp");
    EXPECT_TRUE(enemy(1).facesPlayer);
}

TEST_F(LevelSetupTest, ASavedGamesDeadEnemyGetsNoActorNotEvenItsOldHandle) {
    quest.resumingSave = true;
    quest.level.enemies[0].present = false;  // killed before the save
    quest.level.enemies[0].actor = 4;        // its handle in the scene it died in
    load();
    // The dead enemy's actor is set to 0 instead of keeping 4, which here is the handle the bandit
    // receives.
    EXPECT_EQ(enemy(1).actor, 0);
    EXPECT_EQ(enemy(2).actor, kSceneActors + 1);
}

TEST_F(LevelSetupTest, PartnerAvatarIsPlacedAfterTheEnemiesBeforeThePlayer) {
    struct Partner : PartnerAvatarPlacement {
        std::string scene;
        int actorsBefore = -1;
        float cameraX = -1;
        // Records how the scene stands at the moment the avatar is placed.
        void placePartnerAvatar(Engine3D& e, const std::string& sceneFile) override {
            scene = sceneFile;
            actorsBefore = static_cast<FakeEngine3D&>(e).actorCount();
            cameraX = static_cast<FakeEngine3D&>(e).camera().position.x;
        }
    } partner;
    setup.setPartnerAvatarPlacement(&partner);
    load();
    // Only the scene file's name, without its folder, reaches the placement.
    EXPECT_EQ(partner.scene, "meadow.txt");
    EXPECT_EQ(partner.actorsBefore, kSceneActors + 2);
    // The camera is still at 0 and not yet at the node start of 12.5, so placement comes before
    // the camera is set.
    EXPECT_FLOAT_EQ(partner.cameraX, 0);
}

TEST_F(LevelSetupTest, LodlOfAMissingSceneBuildsNothingAndNamesTheFile) {
    engine.Initialise(true, false, 0, 0, 32);
    try {
        // A missing scene file throws a DataError naming the full path and adds no actor.
        setup.lodl(kModels + "nowhere.txt");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), kModels + "nowhere.txt");
    }
    EXPECT_EQ(engine.actorCount(), 0);
    setup.lodl(kModels + "meadow.txt");
    EXPECT_EQ(engine.actorCount(), kSceneActors);
}

}  // namespace
}  // namespace tv
