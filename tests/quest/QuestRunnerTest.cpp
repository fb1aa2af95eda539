/*
 * Drives QuestRunner through RunQuestNode, ReturnToLevel and lmus against the fixture level
 * meadow.lvl. The runner is built from the fixture's settings, quest and character state, a
 * SoundService over FakeAudioBackend, a ManualClock and a ScreenLog. Each test sets state, runs
 * one node and then inspects those same objects: the screen requests in order, what was loaded
 * into quest.level, the pause and change flags, and which music is playing. Only the level and
 * model folders point at real files; the other folders only show up in the paths ScreenLog
 * records.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "common/DataError.h"
#include "engine/SoundService.h"
#include "platform/Clock.h"
#include "quest/QuestRunner.h"
#include "support/FakeAudioBackend.h"
#include "QuestFixtures.h"

namespace tv {
namespace {

// The fixture folder path, ending in a separator, to which the level and model folder names are
// appended.
const std::string kGame = test::FixtureFolder();

// Time moves only when a test assigns now, so lastTick values can be compared exactly.
struct ManualClock : Clock {
    std::uint32_t now = 0;
    std::uint32_t nowMs() override { return now; }
};

// The screen side as the runner sees it: each request noted as "what node-or-path".
struct ScreenLog : QuestScreens {
    // Requests in the order the runner made them; tests clear this before the step they check.
    std::vector<std::string> calls;
    void openLevel() override { calls.push_back("openLevel"); }
    void stopLevelView() override { calls.push_back("stopLevelView"); }
    void closeLevelView() override { calls.push_back("closeLevelView"); }
    void openDialog(const NodeFile& f) override { calls.push_back("openDialog " + f.node + " " + f.path); }
    void openShop(const NodeFile& f) override { calls.push_back("openShop " + f.node + " " + f.path); }
    void openScroll(const NodeFile& f) override { calls.push_back("openScroll " + f.node + " " + f.path); }
    void startCutscene(const NodeFile& f) override { calls.push_back("startCutscene " + f.node + " " + f.path); }
};

// The fixture level meadow.lvl: a location trigger to "well.cut" of radius 6 around
// (12, 10, -38) while record 131 is 0; music "meadow.mp3", or "night.mp3" instead, when
// record 131 is 1.
class QuestRunnerTest : public ::testing::Test {
protected:
    // The clock starts at 5000 so that the lastTick check can tell a value taken from the clock
    // from a default zero. Game music is on unless a case turns it off.
    QuestRunnerTest() {
        DataFolders& f = settings.folders;
        f.levelFolder = kGame + "lvl/";
        f.modelFolder = kGame + "3d/";
        f.dialogFolder = "/game/dlg/";
        f.shopFolder = "/game/shops/";
        f.scriptFolder = "/game/scr/";
        f.cutFolder = "/game/cut/";
        f.soundFolder = "/game/snd/";
        settings.options[OPT_GAME_MUSIC] = true;
        clock.now = 5000;
    }

    // The record that the fixture's trigger and music conditions read.
    Single& variable() { return character.items[FIRST_QUEST_VARIABLE].value; }
    // Sets both the character's current music and the service's path before PlayMusic, so the
    // runner starts from the same state a playing level would leave.
    void playing(const std::string& file) {
        character.currentMusic = file;
        sound.musicPath = "/game/snd/" + file;
        sound.PlayMusic();
    }
    // Somewhere in the meadow outside the well's trigger.
    void runMeadowAwayFromTheWell() { runner.RunQuestNode("meadow.lvl", 100, 10, 100, 180); }

    Settings settings;
    QuestRunnerState quest;
    CharacterState character;
    FakeAudioBackend audio;
    SoundService sound{audio, [](const std::string&) {}};
    ManualClock clock;
    ScreenLog screens;
    // Members are constructed in declaration order, so the runner must stay declared after every
    // object it is built from.
    QuestRunner runner{{quest, character, settings, sound, clock, screens}};
};

TEST_F(QuestRunnerTest, LevelNodeIsReadThenHandedToTheGameScreen) {
    runner.RunQuestNode("meadow.lvl", 100, 10, 100, 180);
    EXPECT_EQ(screens.calls, std::vector<std::string>{"openLevel"});
    EXPECT_EQ(quest.currentNode, "meadow.lvl");
    EXPECT_FLOAT_EQ(quest.nodeStartX, 100);
    EXPECT_FLOAT_EQ(quest.nodeStartHeading, 180);
    EXPECT_EQ(quest.level.header.sceneFile, "meadow.txt");
    EXPECT_EQ(quest.level.enemies.size(), 2u);
    EXPECT_EQ(quest.level.locationTriggers.size(), 2u);
    EXPECT_FALSE(quest.level.scene.records.empty());
    EXPECT_TRUE(quest.paused);
    EXPECT_TRUE(quest.nodeChanged);
    EXPECT_FALSE(quest.startsInCutscene);
    // lastTick takes the clock's 5000 and frameTime restarts at 0 when a level is entered.
    EXPECT_EQ(quest.lastTick, 5000);
    EXPECT_EQ(quest.frameTime, 0);

    // The next level first stops the loaded one.
    quest.levelLoaded = true;
    screens.calls.clear();
    runner.RunQuestNode("meadow.lvl", 1, 2, 3, 4);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"stopLevelView", "openLevel"}));
    EXPECT_FALSE(quest.levelLoaded);
    EXPECT_TRUE(quest.engineStopped);
}

TEST_F(QuestRunnerTest, OtherKindsOpenTheirScreensOnTopOfTheLevel) {
    runMeadowAwayFromTheWell();
    quest.levelLoaded = true;
    // The hp check in the loop shows that none of these nodes reloads the level.
    quest.level.enemies[0].hp = 3;  // a wounded wolf stays wounded under a dialog or shop
    struct Case {
        const char* node;
        const char* call;  // "" none
        bool paused;
    } cases[] = {
        {"smith.dlg", "openDialog smith.dlg /game/dlg/smith.dlg", true},
        {"smith.shp", "openShop smith.shp /game/shops/smith.shp", true},
        {"gate.cut", "startCutscene gate.cut /game/cut/gate.cut", false},
        {"SMITH.DLG", "", false},  // kinds are compared as written
        {"", "", false},
        {"notes.txt", "", false},
    };
    for (const Case& c : cases) {
        screens.calls.clear();
        // Reset before each node so that paused reflects only this call: dialogs and shops set it,
        // cutscenes and unknown kinds leave it false.
        quest.paused = false;
        runner.RunQuestNode(c.node, 0, 0, 0, 0);
        // An empty call string means the node must open no screen at all.
        EXPECT_EQ(screens.calls, c.call[0] ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << c.node;
        EXPECT_EQ(quest.paused, c.paused) << c.node;
        EXPECT_TRUE(quest.levelLoaded) << c.node;
        EXPECT_EQ(quest.level.enemies[0].hp, 3) << c.node;
        EXPECT_EQ(quest.level.locationTriggers.size(), 2u) << c.node;
    }
}

// Unlike a dialog or shop, a scroll closes the level view, stops the music and unloads the level
// before opening.
TEST_F(QuestRunnerTest, ScrollEndsTheLoadedLevelAndItsMusic) {
    runMeadowAwayFromTheWell();
    quest.levelLoaded = true;
    playing("meadow.mp3");
    screens.calls.clear();
    runner.RunQuestNode("end.scr", 0, 0, 0, 0);
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"closeLevelView", "openScroll end.scr /game/scr/end.scr"}));
    EXPECT_FALSE(audio.musicPlaying);
    EXPECT_FALSE(quest.levelLoaded);
    EXPECT_TRUE(quest.engineStopped);
    EXPECT_TRUE(quest.nodeChanged);
    EXPECT_TRUE(quest.paused);
}

// The start (12.5, 10, -40) is 0.5 along x and 2 along z from the well at (12, 10, -38), about
// 2.06 units away, so inside its radius of 6.
TEST_F(QuestRunnerTest, StartInsideACutsceneTriggerStartsSilent) {
    variable() = 1;  // the level's alternative music would be chosen
    playing("village.mp3");
    // Cleared beforehand to show that the triggers checked come from the file being read, not from
    // earlier state.
    quest.level.locationTriggers.clear();
    runner.RunQuestNode("meadow.lvl", 12.5f, 10, -40, 90);
    // The well's trigger asks for record 131 = 0: it does not hold, so the music is chosen.
    EXPECT_FALSE(quest.startsInCutscene);
    EXPECT_EQ(character.currentMusic, "night.mp3");

    variable() = 0;
    // Now the well's condition holds. The level starts in the cutscene, so the old music is
    // stopped and no level music is chosen.
    playing("village.mp3");
    runner.RunQuestNode("meadow.lvl", 12.5f, 10, -40, 90);
    EXPECT_TRUE(quest.startsInCutscene);
    EXPECT_FALSE(audio.musicPlaying);
    EXPECT_EQ(sound.musicPath, "");
    EXPECT_EQ(screens.calls.back(), "openLevel");
}

// One saved enemy stands in for the fixture's two. The five action triggers are replaced by the
// file's one, and states come from the file.
TEST_F(QuestRunnerTest, SavedGameKeepsItsEnemiesAndTakesTheRestFromTheFile) {
    EnemyRecord survivor;
    survivor.name = "Saved wolf";
    quest.level.enemies = {survivor};
    quest.level.actionTriggers.resize(5);
    quest.resumingSave = true;
    runMeadowAwayFromTheWell();
    ASSERT_EQ(quest.level.enemies.size(), 1u);
    EXPECT_EQ(quest.level.enemies[0].name, "Saved wolf");
    EXPECT_EQ(quest.level.actionTriggers.size(), 1u);
    EXPECT_EQ(quest.level.states.size(), 2u);
    EXPECT_TRUE(quest.resumingSave);  // cleared by the scene set-up
}

// The clock moves to 9000 so that any write of lastTick would show. Each case must throw before
// anything else changes, leaving the screens, node, enemies, flags and music as they were.
TEST_F(QuestRunnerTest, BrokenOrEscapingLevelChangesNothing) {
    runMeadowAwayFromTheWell();
    quest.levelLoaded = true;
    quest.paused = false;
    playing("meadow.mp3");
    const QuestRunnerState before = quest;
    screens.calls.clear();
    clock.now = 9000;

    // Each pair holds a node and a fragment the error's file name must contain: level names get
    // the level folder prefix, names that leave their folder are reported as written, and a dialog
    // is refused as well.
    const std::pair<const char*, const char*> cases[] = {
        {"nowhere.lvl", "lvl/nowhere.lvl"},
        {"short.lvl", "lvl/short.lvl"},
        {"..\\..\\main.lvl", "..\\..\\main.lvl"},
        {"/etc/cave.lvl", "/etc/cave.lvl"},
        {"../secret.dlg", "../secret.dlg"},
    };
    for (auto [node, file] : cases) {
        try {
            runner.RunQuestNode(node, 1, 1, 1, 1);
            ADD_FAILURE() << node << " ran";
        } catch (const DataError& e) {
            EXPECT_NE(e.file().find(file), std::string::npos) << node << ": " << e.what();
        }
        EXPECT_TRUE(screens.calls.empty()) << node;
        EXPECT_EQ(quest.currentNode, before.currentNode) << node;
        EXPECT_EQ(quest.level.enemies.size(), before.level.enemies.size()) << node;
        EXPECT_EQ(quest.levelLoaded, before.levelLoaded) << node;
        EXPECT_EQ(quest.paused, before.paused) << node;
        EXPECT_EQ(quest.lastTick, before.lastTick) << node;
        EXPECT_TRUE(audio.musicPlaying) << node;
    }
}

// A level that is a link to a file outside the level folder is refused before it is read:
// nothing of that file reaches the popup.
TEST_F(QuestRunnerTest, ALinkOutOfTheLevelFolderIsRefusedUnread) {
    namespace fs = std::filesystem;
    // A per-process directory, removed first in case an earlier run left it behind.
    const fs::path dir = fs::temp_directory_path() / ("tv_runner_link_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "lvl");
    fs::create_symlink("/etc/passwd", dir / "lvl" / "pw.lvl");
    settings.folders.levelFolder = (dir / "lvl").string() + "/";
    try {
        runner.RunQuestNode("pw.lvl", 0, 0, 0, 0);
        ADD_FAILURE() << "read";
    } catch (const DataError& e) {
        EXPECT_NE(e.problem().find("outside its folder"), std::string::npos) << e.what();
        // The link's target text must not show up in the message.
        EXPECT_EQ(std::string(e.what()).find("root"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(screens.calls.empty());
    fs::remove_all(dir);
}

// The way back from a node that could not be read: the level in play again, from where it
// was entered, its enemies as they were.
TEST_F(QuestRunnerTest, ReturnToLevelRunsTheLastLevelAgainWithItsEnemies) {
    // Before any level has been played there is nothing to return to.
    EXPECT_FALSE(runner.ReturnToLevel()) << "no level played yet";
    runMeadowAwayFromTheWell();
    // The enemy is renamed so that a reload from the file would show up as the fixture's name.
    quest.level.enemies[0].name = "Wounded wolf";
    screens.calls.clear();
    ASSERT_TRUE(runner.ReturnToLevel());
    EXPECT_EQ(quest.currentNode, "meadow.lvl");
    EXPECT_FLOAT_EQ(quest.nodeStartX, 100);
    EXPECT_EQ(quest.level.enemies[0].name, "Wounded wolf");
    EXPECT_EQ(screens.calls.back(), "openLevel");
}

// lmus: the level music choice.
struct MusicCase {
    const char* name;
    bool resuming;
    bool musicOn;
    Single variable;     // the condition asks record 131 = 1
    const char* levelMusic;
    const char* altMusic;
    const char* before;  // the music playing
    const char* after;   // the music playing afterwards
    // Whether lmus started music, as opposed to leaving the current music playing.
    bool restarted;
};

TEST_F(QuestRunnerTest, LevelMusicChoice) {
    const MusicCase cases[] = {
        {"condition false: the old music goes on", false, true, 0, "meadow.mp3", "", "cave.mp3", "cave.mp3", false},
        {"condition true: the level music", false, true, 1, "meadow.mp3", "", "cave.mp3", "meadow.mp3", true},
        {"the alternative wins", false, true, 1, "meadow.mp3", "night.mp3", "", "night.mp3", true},
        {"the same music is not restarted", false, true, 1, "meadow.mp3", "", "meadow.mp3", "meadow.mp3", false},
        {"no level music: the old goes on", false, true, 1, "", "", "cave.mp3", "cave.mp3", false},
        {"music off", false, false, 1, "meadow.mp3", "", "", "", false},
        {"saved game: its music again", true, true, 0, "meadow.mp3", "", "saved.mp3", "saved.mp3", true},
        {"saved game without music", true, true, 1, "meadow.mp3", "", "", "", false},
        {"saved game, music off", true, false, 1, "meadow.mp3", "", "saved.mp3", "saved.mp3", false},
    };
    for (const MusicCase& c : cases) {
        settings.options[OPT_GAME_MUSIC] = c.musicOn;
        variable() = c.variable;
        // The condition is the same for every case and compares FIRST_QUEST_VARIABLE with
        // musicValue 1; only the record's value changes between cases.
        quest.level.header.levelMusic = c.levelMusic;
        quest.level.header.altMusic = c.altMusic;
        quest.level.header.musicVariable = FIRST_QUEST_VARIABLE;
        quest.level.header.musicTest = 1;
        quest.level.header.musicValue = 1;
        // Cleared again after playing() so that a non-empty value afterwards can only come from
        // lmus starting music.
        audio.music.clear();
        if (*c.before) playing(c.before);
        else character.currentMusic.clear();
        audio.music = "";  // what PlayMusic starts from here on

        runner.lmus(c.resuming);
        EXPECT_EQ(character.currentMusic, c.after) << c.name;
        // When music is not restarted, nothing reaches the backend even though currentMusic may
        // still name a file, as in the saved game with music off.
        EXPECT_EQ(audio.music, c.restarted ? "/game/snd/" + std::string(c.after) : "") << c.name;
        if (c.restarted) {
            EXPECT_EQ(sound.musicPath, "/game/snd/" + std::string(c.after)) << c.name;
        }
    }
}

}  // namespace
}  // namespace tv
