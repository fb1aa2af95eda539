// thornvale-check's quest mode: which command lines it takes, its lines and exit status.
#include <gtest/gtest.h>

#include <sstream>

#include "QuestCheckCommand.h"
#include "QuestFixture.h"

namespace tv::testsupport {
namespace {

using check::IsQuestCheckCommand;
using check::RunQuestCheckCommand;

// The quest mode takes no argument or one quest file, including one named in capitals such as
// Quest.QST; options and a second file are not taken.
TEST(QuestCheckCommand, TakesNoArgumentOrOneQuestFile) {
    EXPECT_TRUE(IsQuestCheckCommand({}));
    EXPECT_TRUE(IsQuestCheckCommand({"my/quest.qst"}));
    EXPECT_TRUE(IsQuestCheckCommand({"Quest.QST"}));
    EXPECT_FALSE(IsQuestCheckCommand({"--help"}));
    EXPECT_FALSE(IsQuestCheckCommand({"--model", "a.md2"}));
    EXPECT_FALSE(IsQuestCheckCommand({"a.qst", "b.qst"}));
}

TEST(QuestCheckCommand, ExitsZeroForACleanQuestAndOneWithALinePerProblem) {
    FixtureQuest clean("clean");
    std::ostringstream out;
    // The second argument is the game folder; here a quest file is named instead.
    EXPECT_EQ(RunQuestCheckCommand({clean.quest()}, "", out), 0);
    EXPECT_EQ(out.str(), "");

    FixtureQuest unreached("unreached");
    // The stream is reused, but the clean run wrote nothing, so all its text comes from this run;
    // relative strips the temporary folder from each path.
    EXPECT_EQ(RunQuestCheckCommand({unreached.quest()}, "", out), 1);
    EXPECT_EQ(unreached.relative(out.str()),
              "lvl/start.lvl:45: the trigger's target node \"intro.cut\" is missing (looked for cut/intro.cut)\n"
              "lvl/orphan.lvl:1: level node \"orphan.lvl\" is not reached from the quest's start node\n"
              "lvl/sub/deep.lvl:1: level node \"sub/deep.lvl\" is not reached from the quest's start node\n");
}

// The game cuts a very long wait short: the check says so, and the quest passes.
TEST(QuestCheckCommand, AWarningAloneExitsZero) {
    FixtureQuest quest("clean");
    // 30000 units of 25 ms are 750 seconds, beyond the ten minutes of 24000 units.
    quest.write("cut/show.cut", CutValues({"\"WAIT\"", "30000", "\"END\""}));
    std::ostringstream out;
    EXPECT_EQ(RunQuestCheckCommand({quest.quest()}, "", out), 0);
    EXPECT_EQ(quest.relative(out.str()),
              "cut/show.cut:4: warning: WAIT lasts 30000 units of 25 ms, longer than ten minutes (24000 units): the "
              "game cuts it to ten minutes\n");
}

TEST(QuestCheckCommand, WithoutAnArgumentChecksTheMainQuestOfTheGameFolder) {
    std::ostringstream out;
    // With no argument the check looks for main.qst in the game folder; a missing file gives one
    // problem line and exit status 1.
    EXPECT_EQ(RunQuestCheckCommand({}, "/nonexistent/game/", out), 1);
    EXPECT_EQ(out.str(), "/nonexistent/game/main.qst: the file is missing or cannot be read\n");
}

}  // namespace
}  // namespace tv::testsupport
