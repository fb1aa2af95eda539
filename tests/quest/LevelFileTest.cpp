/*
 * Tests reading level files: the header, the enemy-state records, the enemies, and the action and
 * location triggers, taken from the meadow fixture or from text edited out of it. ReadText reads
 * text through a SeqReader named meadow.lvl, ReadLevelFile reads from disk, and ReadLevelNode also
 * reads the scene the header names. Bad input is checked through the DataError that ErrorOf
 * returns, with its file, line and message.
 */
#include <gtest/gtest.h>

#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "quest/LevelFile.h"
#include "QuestFixtures.h"

namespace tv {
namespace {

using test::ErrorOf;
using test::FixtureText;
using test::Replaced;

// Reads text as though it were a file named meadow.lvl, so errors report that name and a line
// within the text.
LevelData ReadText(const std::string& text, EnemyReading enemies = EnemyReading::Keep) {
    SeqReader in("meadow.lvl", text);
    return ReadLevel(in, enemies);
}

TEST(LevelFile, ReadsHeaderStatesEnemiesAndTriggers) {
    LevelData l = ReadLevelFile(test::FixtureFolder() + "lvl/meadow.lvl", EnemyReading::Keep);
    EXPECT_EQ(l.header.sceneMode, 1);
    EXPECT_FLOAT_EQ(l.header.playerSpeed, 1.5f);
    EXPECT_EQ(l.header.sceneFile, "meadow.txt");
    EXPECT_TRUE(l.header.fogOn);
    EXPECT_FLOAT_EQ(l.header.fogC1, .2f);
    EXPECT_FLOAT_EQ(l.header.fogC3, .6f);
    EXPECT_EQ(l.header.levelMusic, "meadow.mp3");
    EXPECT_EQ(l.header.musicVariable, 131);
    EXPECT_EQ(l.header.musicTest, 1);
    EXPECT_EQ(l.header.musicValue, 1);
    EXPECT_EQ(l.header.altMusic, "night.mp3");

    ASSERT_EQ(l.states.size(), 2u);
    EXPECT_EQ(l.states[0].enemy, 1);
    EXPECT_EQ(l.states[0].value, 2);
    EXPECT_EQ(l.states[0].model, "dog.md2");
    EXPECT_EQ(l.states[0].heading, 45);
    EXPECT_TRUE(l.states[0].facesPlayer);
    EXPECT_FALSE(l.states[1].present);

    ASSERT_EQ(l.enemies.size(), 2u);
    const EnemyRecord& wolf = l.enemies[0];
    EXPECT_EQ(wolf.name, "Wolf");
    EXPECT_EQ(wolf.hp, 20);
    EXPECT_EQ(wolf.model, "wolf.md2");
    EXPECT_FLOAT_EQ(wolf.meleeRange, 12);
    EXPECT_FLOAT_EQ(wolf.startX, 30);
    EXPECT_FLOAT_EQ(wolf.heading, 90);
    EXPECT_EQ(wolf.alertSound, "growl.wav");
    EXPECT_EQ(wolf.dropItem[0], 19);
    EXPECT_EQ(wolf.dropCount[0], 1);
    EXPECT_EQ(wolf.deathTimer, 60);  // run-time fields start fresh
    EXPECT_EQ(wolf.actor, 0);
    const EnemyRecord& bandit = l.enemies[1];
    EXPECT_EQ(bandit.deathNode, "cave.lvl");
    EXPECT_TRUE(bandit.boss);
    EXPECT_EQ(bandit.spellName, "Fire Bolt");
    EXPECT_FLOAT_EQ(bandit.spellChance, .25f);
    EXPECT_EQ(bandit.xpReward, 40);
    EXPECT_EQ(bandit.size, 5);
    EXPECT_EQ(bandit.dropItem[1], 131);

    ASSERT_EQ(l.actionTriggers.size(), 1u);
    EXPECT_EQ(l.actionTriggers[0].targetNode, "gate.cut");
    EXPECT_EQ(l.actionTriggers[0].test, 2);
    EXPECT_EQ(l.actionTriggers[0].variable, 131);
    ASSERT_EQ(l.locationTriggers.size(), 2u);
    const TriggerRecord& path = l.locationTriggers[1];
    EXPECT_EQ(path.targetNode, "cave.lvl");
    EXPECT_FLOAT_EQ(path.radius, 10);
    EXPECT_FLOAT_EQ(path.targetHeading, 270);
    EXPECT_FLOAT_EQ(path.targetZ, -8);
    EXPECT_EQ(path.sound, "step.wav");
    EXPECT_TRUE(l.scene.records.empty());  // the scene comes with ReadLevelNode
}

TEST(LevelFile, ResumingReadsPastTheEnemiesAndKeepsNone) {
    // Discard still reads through the enemy records, so the sections after them are read in full.
    LevelData l = ReadText(FixtureText("lvl/meadow.lvl"), EnemyReading::Discard);
    EXPECT_TRUE(l.enemies.empty());
    EXPECT_EQ(l.states.size(), 2u);
    EXPECT_EQ(l.locationTriggers.size(), 2u);
}

TEST(LevelFile, EmptySectionsHoldOnlyTitleAndEndWord) {
    const std::string text = FixtureText("lvl/meadow.lvl");
    // Everything before the States section is the header; each of the four sections that follow
    // holds only its title and end word.
    std::string header = text.substr(0, text.find("\"States\""));
    LevelData l = ReadText(header + "\"States\"\nSTATEEND\n\"Enemies\"\nENDENEMY\n\"Act\"\nENDACTTRIG\n\"Loc\"\nENDLOCTRIG\n");
    EXPECT_TRUE(l.states.empty());
    EXPECT_TRUE(l.enemies.empty());
    EXPECT_TRUE(l.actionTriggers.empty());
    EXPECT_TRUE(l.locationTriggers.empty());
}

// Triggers are tested every tick and enemies each cost an actor: a section is bounded.
TEST(LevelFile, ASectionMayHoldOnlySoManyRecords) {
    const std::string text = FixtureText("lvl/meadow.lvl");
    const std::string header = text.substr(0, text.find("\"States\""));
    std::string triggers;
    // The loop runs kLevelTriggers + 1 times, one record more than a section may hold, and the
    // message names that limit as 4096. Each action trigger takes 14 lines.
    for (int i = 0; i <= limits::kLevelTriggers; ++i) triggers += "\"--\"\n\"a.lvl\"\n0\n0\n0\n1\n1\n0\n150\n0\n0\n0\n0\n\"\"\n";
    DataError e = ErrorOf([&] {
        ReadText(header + "\"States\"\nSTATEEND\n\"Enemies\"\nENDENEMY\n\"Act\"\n" + triggers + "ENDACTTRIG\n\"Loc\"\nENDLOCTRIG\n");
    });
    EXPECT_NE(e.problem().find("ENDACTTRIG may hold at most 4096 records"), std::string::npos) << e.what();
}

struct BrokenLevel {
    const char* name;
    std::string text;
    int line;
    const char* says;
};

TEST(LevelFile, BrokenLevelsNameTheLine) {
    const std::string good = FixtureText("lvl/meadow.lvl");
    // Each case edits the fixture in one place and expects the error at the given line. A cut file
    // fails where the text stops, and a bad value fails where it is read. Paths that climb out
    // with .., start with / or name a drive are refused.
    const BrokenLevel cases[] = {
        {"ends inside an enemy", good.substr(0, good.find("\"Wolf\"")), 54, "the file ends here"},
        {"no end word", good.substr(0, good.find("ENDLOCTRIG")), 182, "the file ends here"},
        {"wrong type", Replaced(good, "1.5\n\"meadow.txt\"", "fast\n\"meadow.txt\""), 2, "expected a Single"},
        {"state names a missing enemy", Replaced(good, "\"-- the bandit leaves\"\n2\n", "\"-- the bandit leaves\"\n3\n"),
         38, "state 2 names enemy 3, but the level has 2 enemies"},
        {"drop beyond the table", Replaced(good, "\n19\n1\n", "\n219\n1\n"), 88, "record from 0 to 200"},
        {"model out of the folder", Replaced(good, "\"wolf.md2\"", "\"..\\..\\wolf.md2\""), 67, "inside its folder"},
        {"node out of the folder", Replaced(good, "\"cave.lvl\"", "\"/tmp/cave.lvl\""), 100, "inside its folder"},
        {"scene out of the folder", Replaced(good, "\"meadow.txt\"", "\"C:\\meadow.txt\""), 3, "inside its folder"},
    };
    for (const BrokenLevel& c : cases) {
        DataError e = ErrorOf([&] { ReadText(c.text); });
        EXPECT_EQ(e.file(), "meadow.lvl") << c.name;
        EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
}

TEST(LevelFile, NodeReadsTheSceneItNamesOrSaysWhichFileIsMissing) {
    const std::string folder = test::FixtureFolder();
    LevelData l = ReadLevelNode(folder + "lvl/meadow.lvl", folder + "3d/", EnemyReading::Keep);
    EXPECT_FALSE(l.scene.records.empty());

    DataError missing = ErrorOf([&] { ReadLevelNode(folder + "lvl/nowhere.lvl", folder + "3d/", EnemyReading::Keep); });
    EXPECT_EQ(missing.file(), folder + "lvl/nowhere.lvl");
    EXPECT_EQ(missing.line(), 0);
    // With the wrong scene folder the error names the scene path, which is that folder plus the
    // header's meadow.txt.
    DataError noScene = ErrorOf([&] { ReadLevelNode(folder + "lvl/meadow.lvl", folder + "lvl/", EnemyReading::Keep); });
    EXPECT_EQ(noScene.file(), folder + "lvl/meadow.txt");
}

}  // namespace
}  // namespace tv
