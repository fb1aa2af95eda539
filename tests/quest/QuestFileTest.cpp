/*
 * Checks the quest header reader and the name rules it relies on. The fixture main.qst is read
 * from disk, and its slot ranges, start values and start node are applied to a fresh
 * CharacterState and QuestRunnerState. Edited copies of the same text are then read through a
 * SeqReader, and each damaged header must raise a DataError that names the file, the line and the
 * problem. StaysInFolder and NodeKind are checked directly on sample names.
 */
#include <gtest/gtest.h>

#include "common/SeqReader.h"
#include "quest/QuestFile.h"
#include "quest/QuestNames.h"
#include "QuestFixtures.h"

namespace tv {
namespace {

using test::ErrorOf;
using test::FixtureText;
using test::Replaced;

TEST(QuestFile, HeaderGivesTheNewGameItsRangesValuesAndStart) {
    QuestHeader h = ReadQuestHeader(test::FixtureFolder() + "main.qst");
    EXPECT_EQ(h.title, "The Meadow");
    EXPECT_EQ(h.description, "A test quest.");
    EXPECT_FALSE(h.ownCatalogue);

    CharacterState c;
    ApplyQuestSlotRanges(h, c);
    EXPECT_EQ(c.slotRangeFirst[1], 37);
    EXPECT_EQ(c.slotRangeLast[1], 40);
    EXPECT_EQ(c.slotRangeFirst[5], 53);
    EXPECT_EQ(c.slotRangeLast[5], 60);

    // HP is set to 7 first. If start values were added, HP would end at 107, so the expected 100
    // shows the header's value replaces it.
    c.items[REC_HP].value = 7;
    ApplyQuestStartValues(h, c);
    EXPECT_EQ(c.items[REC_HP].value, 100);        // assigned, not added
    EXPECT_EQ(c.items[REC_POWER].value, 10);      // sixth pair: record 11
    EXPECT_EQ(c.items[FIRST_QUEST_VARIABLE].value, 1);

    QuestRunnerState q;
    // The start node and all four start coordinates are copied from the header into the runner
    // state; nothing here reads the level itself.
    SetQuestStart(h, q);
    EXPECT_EQ(q.questStartNode, "meadow.lvl");
    EXPECT_FLOAT_EQ(q.questStartX, 12.5f);
    EXPECT_FLOAT_EQ(q.questStartY, 10);
    EXPECT_FLOAT_EQ(q.questStartZ, -40);
    EXPECT_FLOAT_EQ(q.questStartHeading, 90);
}

// One damaged header: the fixture text with a single edit, the line the error must name, and a
// fragment its message must contain.
struct BrokenQuest {
    const char* name;
    std::string text;
    int line;
    const char* says;
};

TEST(QuestFile, BrokenHeadersNameTheLine) {
    const std::string good = FixtureText("main.qst");
    const BrokenQuest cases[] = {
        {"short", good.substr(0, good.find("12.5")), 31, "the file ends here"},
        {"wrong type", Replaced(good, "#FALSE#", "\"no\""), 4, "expected a Boolean"},
        {"record beyond the table", Replaced(good, "\n131\n", "\n201\n"), 22, "record from 0 to 200"},
        {"start node out of its folder", Replaced(good, "\"meadow.lvl\"", "\"..\\meadow.lvl\""), 3,
         "inside its folder"},
        // Nothing lies under a first dialog, shop or cutscene to go back to when it closes.
        {"start node a dialog", Replaced(good, "\"meadow.lvl\"", "\"talk.dlg\""), 3, "must be a level or a scroll"},
        {"start node a shop", Replaced(good, "\"meadow.lvl\"", "\"inn.shp\""), 3, "must be a level or a scroll"},
        {"start node a cutscene", Replaced(good, "\"meadow.lvl\"", "\"intro.cut\""), 3, "must be a level or a scroll"},
        {"no start node", Replaced(good, "\"meadow.lvl\"", "\"\""), 3, "must be a level or a scroll"},
        {"a title to fill the screen", Replaced(good, "\"The Meadow\"", "\"" + std::string(300, 'x') + "\""), 1,
         "longer than 256 characters"},
    };
    // Each case gets its own SeqReader named main.qst so that e.file() can be compared. If a case
    // reads without error, ErrorOf returns line -1 and the line check fails.
    for (const BrokenQuest& c : cases) {
        DataError e = ErrorOf([&] {
            SeqReader in("main.qst", c.text);
            ReadQuestHeader(in);
        });
        EXPECT_EQ(e.file(), "main.qst") << c.name;
        EXPECT_EQ(e.line(), c.line) << c.name;
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
}

TEST(QuestFile, AScrollMayOpenAQuest) {
    SeqReader in("main.qst", Replaced(FixtureText("main.qst"), "\"meadow.lvl\"", "\"prologue.scr\""));
    EXPECT_EQ(ReadQuestHeader(in).startNode, "prologue.scr");
}

// A name passes unless it leaves its folder. That means a whole ".." path part after either kind
// of slash, a leading slash or backslash, or a drive letter. "a..b.wav" passes because the dots
// are not a path part of their own.
TEST(QuestNames, OnlyNamesInsideTheirFolderPass) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},          {"wolf.md2", true},         {"maps\\keep.bsp", true}, {"a..b.wav", true},
        {"..", false},       {"..\\items.dat", false},   {"maps/../../x", false},  {"/etc/passwd", false},
        {"\\windows", false}, {"C:\\boot.ini", false},   {"maps\\..", false},
    };
    for (auto [name, ok] : cases) EXPECT_EQ(StaysInFolder(name), ok) << name;
}

// NodeKind does not fold case, and a two-letter name has no kind at all.
TEST(QuestNames, KindIsTheLastThreeLettersAsWritten) {
    EXPECT_EQ(NodeKind("meadow.lvl"), "lvl");
    EXPECT_EQ(NodeKind("MEADOW.LVL"), "LVL");
    EXPECT_EQ(NodeKind("lv"), "");
}

}  // namespace
}  // namespace tv
