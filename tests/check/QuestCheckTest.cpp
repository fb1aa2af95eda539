// The quest check on fixture quests: a clean one, one with each kind of problem at its
// line, and levels that nothing reaches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetCheck.h"
#include "QuestCheck.h"
#include "QuestFixture.h"

namespace tv::testsupport {
namespace {

class QuestCheck : public WithAssetChecker<> {};

TEST_F(QuestCheck, ACleanQuestHasNoProblemsWhateverTheLetterCaseOfItsNames) {
    FixtureQuest quest("clean");
    EXPECT_EQ(quest.check(*assets), std::vector<std::string>{});
}

TEST_F(QuestCheck, EachProblemIsReportedOnceAtItsLine) {
    FixtureQuest quest("broken");
    // Each kind of problem once, in the order the check meets them: the quest's own files,
    // then the start level's scene, the level itself, and the levels it leads to. The level
    // that nothing reaches is checked too: a level that does not read may lead to it.
    const std::vector<std::string> expected = {
        "items.dat:1: expected a Single (value of item 1), found \"Potion\"",
        "scr/classes.cls:8: the record index of Potion must be from 1 to 200, found 300",
        "3d/start.txt:6: the sprite's texture 2 is used before the \"T\" record that loads it",
        "3d/start.txt:14: the texture \"gone.bmp\" is missing (looked for 3d/gone.bmp)",
        "3d/start.txt:23: the face's texture 5 is beyond the scene's 2 textures (\"T\" records)",
        "3d/start.txt:37: the actor's model \"ghost.md2\" is missing (looked for 3d/ghost.md2)",
        "3d/start.txt:47: the actor's texture -1 is no texture handle",
        "3d/bad.md2: it is too short for an MD2 model (12 bytes)",
        "3d/start.txt:77: the map \"none.bsp\" is missing (looked for 3d/maps/none.bsp)",
        "3d/start.txt:81: the background picture \"nosky.bmp\" is missing (looked for 3d/nosky.bmp)",
        "lvl/start.lvl:17: the level music \"nosong.ogg\" is missing (looked for snd/nosong.ogg)",
        "lvl/start.lvl:18: the music condition's variable 250 is outside the item table (0 to 200)",
        "lvl/start.lvl:26: the state's condition variable 300 is outside the item table (0 to 200)",
        "lvl/start.lvl:30: the state's model \"wraith.md2\" is missing (looked for 3d/wraith.md2)",
        "lvl/start.lvl:30: the state's model's skin \"wraith.bmp\" is missing (looked for 3d/wraith.bmp)",
        "lvl/start.lvl:54: the enemy's model's skin \"orc.bmp\" is missing (looked for 3d/orc.bmp)",
        "lvl/start.lvl:44: the enemy's hit sound \"nohit.wav\" is missing (looked for snd/nohit.wav)",
        "lvl/start.lvl:45: the enemy's death node \"lost.lvl\" is missing (looked for lvl/lost.lvl)",
        "lvl/start.lvl:87: the enemy's death node \"odd.txt\" is no quest node: its name must end in lvl, dlg, shp, "
        "scr or cut",
        "lvl/start.lvl:126: the trigger's target node \"talk.dlg\" is missing (looked for dlg/talk.dlg)",
        "lvl/start.lvl:133: the trigger's condition variable -1 is outside the item table (0 to 200)",
        "lvl/start.lvl:154: the trigger's sound \"nostep.wav\" is missing (looked for snd/nostep.wav)",
        "lvl/broken.lvl:25: state 1 names enemy 3, but the level has 0 enemies",
        "3d/short.txt:8: expected an Integer (the actor's kind), but the file ends here",
        "lvl/hidden.lvl:3: the scene file \"gone.txt\" is missing (looked for 3d/gone.txt)",
        "lvl/hidden.lvl:17: the level music \"nomusic.ogg\" is missing (looked for snd/nomusic.ogg)",
    };
    EXPECT_EQ(quest.check(*assets), expected);
}

TEST_F(QuestCheck, LevelsThatNothingReachesAreReportedUnchecked) {
    FixtureQuest quest("unreached");
    const std::vector<std::string> expected = {
        "lvl/start.lvl:45: the trigger's target node \"intro.cut\" is missing (looked for cut/intro.cut)",
        "lvl/orphan.lvl:1: level node \"orphan.lvl\" is not reached from the quest's start node",
        "lvl/sub/deep.lvl:1: level node \"sub/deep.lvl\" is not reached from the quest's start node",
    };
    EXPECT_EQ(quest.check(*assets), expected);
}

// A cut script that does not read may hand on to any node: the levels it may lead to are
// checked instead of being reported.
TEST_F(QuestCheck, LevelsANodeMayLeadToUnseenAreCheckedInstead) {
    FixtureQuest quest("unreached");
    std::filesystem::create_directory(quest.folder() / "cut");
    std::ofstream(quest.folder() / "cut" / "intro.cut");
    const std::vector<std::string> expected = {
        "cut/intro.cut:1: expected a String (the header), but the file ends here",
        "lvl/orphan.lvl:17: the level music \"lost.ogg\" is missing (looked for snd/lost.ogg)",
    };
    EXPECT_EQ(quest.check(*assets), expected);
}

TEST_F(QuestCheck, AQuestFileThatDoesNotReadIsTheOnlyProblem) {
    FixtureQuest quest("clean");
    std::filesystem::resize_file(quest.quest(), 36);  // the title and the description
    EXPECT_EQ(quest.check(*assets),
              std::vector<std::string>{"quest.qst:3: expected a String (the start node), but the file ends here"});
}

}  // namespace
}  // namespace tv::testsupport
