/*
 * Checks how a dialog file is read. A fixture is read field by field in file order, and each kind
 * of broken input must give a DataError naming file and line. Entries that fail a check are noted
 * in skipped with their line and left out, and the read goes on. DialogLines builds a valid dialog
 * as text, each case changes one part, and SeqReader feeds the result to ReadDialog.
 */
#include <gtest/gtest.h>

#include "common/DataError.h"
#include "common/SeqReader.h"
#include "dialog/DialogFile.h"
#include "dialog/DialogHarness.h"

namespace tv::testing {
namespace {

// A dialog whose fields the tests replace one at a time: portrait, text, three choices,
// sound, music, three next nodes, nine variables, nine amounts, the change list, 12 starts.
struct DialogLines {
    std::vector<std::string> head = {"\"p.bmp\"", "\"Hi\"", "\"a\"", "\"b\"", "\"c\"", "\"\"", "\"\"",
                                     "\"\"", "\"\"", "\"\""};
    std::vector<std::string> variables = std::vector<std::string>(9, "0");
    std::vector<std::string> amounts = std::vector<std::string>(9, "0");
    std::vector<std::string> changes = {"\"CHANGES\"", "\"ENDECHANGE\""};
    std::vector<std::string> starts = std::vector<std::string>(12, "0");

    // Joins the parts in file order through FileLines, one value a line, each ending in CRLF.
    std::string text() const {
        std::vector<std::string> all = head;
        for (const auto* part : {&variables, &amounts, &changes, &starts}) all.insert(all.end(), part->begin(), part->end());
        return FileLines(all);
    }
};

// An enemy change with a lead word: enemy, present, hostile, faces, model, place, x, y, z, heading, alert.
std::vector<std::string> Change(int enemy, const std::string& model = "\"\"") {
    // Twelve values: the lead word, then the eleven fields listed above, with the model empty
    // unless given.
    return {"\"E\"", std::to_string(enemy), "#TRUE#", "#TRUE#", "#FALSE#", model, "#FALSE#", "0", "0", "0", "0", "#FALSE#"};
}

DialogLines WithChanges(const std::vector<std::vector<std::string>>& changes) {
    DialogLines lines;
    lines.changes = {"\"CHANGES\""};
    for (const auto& change : changes) lines.changes.insert(lines.changes.end(), change.begin(), change.end());
    lines.changes.push_back("\"ENDECHANGE\"");
    return lines;
}

// The reader is named t.dlg, the name the error tests expect in each DataError.
DialogFile Read(const DialogLines& lines) {
    SeqReader in("t.dlg", lines.text());
    return ReadDialog(in);
}

TEST(DialogFile, ReadsEveryFieldInFileOrder) {
    DialogFile d = ReadDialogFile(Fixture("elder.dlg"));
    EXPECT_EQ(d.portrait, "elder.bmp");
    // The @ marks are read as they stand; DialogLogicTest shows them replaced by the character's
    // name.
    EXPECT_EQ(d.text, "Welcome, @. The wolves took the mill, @.");
    EXPECT_EQ(d.choices[0].text, "I will drive them out.");
    EXPECT_EQ(d.choices[1].text, "");
    EXPECT_EQ(d.sound, "greet.wav");
    EXPECT_EQ(d.music, "village.mp3");
    EXPECT_EQ(d.choices[0].next.node, "forest.lvl");
    EXPECT_EQ(d.choices[1].next.node, "");
    EXPECT_EQ(d.choices[2].next.node, "miller.dlg");
    // Slot j of the three choices stand together in the file.
    EXPECT_EQ(d.choices[0].changes.indexes, (std::array<Integer, 3>{131, 5, 0}));
    EXPECT_EQ(d.choices[0].changes.amounts, (std::array<Integer, 3>{1, -20, 0}));
    EXPECT_EQ(d.choices[2].changes.indexes, (std::array<Integer, 3>{132, 0, 0}));
    EXPECT_EQ(d.choices[2].changes.amounts, (std::array<Integer, 3>{1, 0, 0}));
    ASSERT_EQ(d.enemyChanges.size(), 3u);
    const DialogEnemyChange& wolf = d.enemyChanges[2];
    EXPECT_EQ(wolf.enemy, 3);
    EXPECT_TRUE(wolf.present && wolf.hostile && wolf.facesPlayer && wolf.place);
    EXPECT_EQ(wolf.model, "wolf.md2");
    EXPECT_FLOAT_EQ(wolf.y, 1.5f);
    EXPECT_FLOAT_EQ(wolf.heading, 90);
    EXPECT_TRUE(d.enemyChanges[0].alert);
    const NodeStart& third = d.choices[2].next;
    EXPECT_EQ((std::array<Single, 4>{third.x, third.y, third.z, third.heading}), (std::array<Single, 4>{-5, .5f, 5, 180}));
    EXPECT_FLOAT_EQ(d.choices[0].next.heading, 90);
    EXPECT_TRUE(d.skipped.empty());
}

struct BrokenDialog {
    std::string name;
    std::string text;
    int line;
};

class DialogFileErrors : public ::testing::TestWithParam<BrokenDialog> {};

TEST_P(DialogFileErrors, NameTheFileAndLine) {
    SeqReader in("t.dlg", GetParam().text);
    try {
        ReadDialog(in);
        // This line is reached only if ReadDialog returned, which fails the case.
        FAIL() << "read without error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "t.dlg");
        EXPECT_EQ(e.line(), GetParam().line) << e.what();
    }
}

std::vector<BrokenDialog> BrokenDialogs() {
    std::vector<BrokenDialog> cases;
    DialogLines lines;
    lines.variables[4] = "#TRUE#";
    cases.push_back({"BooleanForVariable", lines.text(), 15});
    // Resetting to the default dialog between cases keeps each case to a single broken part.
    lines = {};
    lines.amounts[0] = "lots";
    cases.push_back({"WordForAmount", lines.text(), 20});
    lines = {};
    lines.changes = {"\"CHANGES\"", "\"E\"", "1", "#TRUE#"};
    cases.push_back({"EndsInsideAChange", lines.text(), 33});
    lines = {};
    lines.changes = {"\"CHANGES\"", "\"E\"", "1", "#TRUE#", "#TRUE#", "#FALSE#", "\"\"", "#FALSE#", "0", "0", "0", "0", "7"};
    cases.push_back({"NumberForAlert", lines.text(), 41});
    lines = {};
    lines.starts.resize(11);
    cases.push_back({"OneStartShort", lines.text(), 42});
    lines = {};
    lines.starts[5] = "1e999";
    cases.push_back({"StartTooLarge", lines.text(), 36});
    lines = {};
    lines.changes = {"\"CHANGES\""};
    lines.starts.clear();
    cases.push_back({"NoEndOfChanges", lines.text(), 30});
    return cases;
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Broken, DialogFileErrors, ::testing::ValuesIn(BrokenDialogs()),
                         [](const auto& info) { return info.param.name; });

TEST(DialogFile, MissingOrShortFileNamesTheFile) {
    EXPECT_THROW(ReadDialogFile(Fixture("nobody.dlg")), DataError);
    try {
        ReadDialogFile(Fixture("short.dlg"));
        FAIL();
    } catch (const DataError& e) {
        EXPECT_NE(e.file().find("short.dlg"), std::string::npos);
        EXPECT_EQ(e.line(), 5);  // the third choice is missing after line 4
    }
}

struct SkippedCase {
    std::string name;
    DialogLines lines;
    int line;
};

class DialogFileSkips : public ::testing::TestWithParam<SkippedCase> {};

// A skipped entry does not stop the read: there is exactly one note, and it carries the line of
// the changed field.
TEST_P(DialogFileSkips, AreNotedWithTheirLine) {
    DialogFile d = Read(GetParam().lines);
    ASSERT_EQ(d.skipped.size(), 1u);
    EXPECT_EQ(d.skipped[0].line, GetParam().line) << d.skipped[0].problem;
}

std::vector<SkippedCase> Skips() {
    std::vector<SkippedCase> cases;
    DialogLines lines;
    lines.head[0] = "\"..\\secret.bmp\"";
    cases.push_back({"PortraitLeavingItsFolder", lines, 1});
    lines = {};
    lines.head[6] = "\"/music/x.mp3\"";
    cases.push_back({"MusicLeavingItsFolder", lines, 7});
    lines = {};
    lines.head[8] = "\"town.LVL\"";
    cases.push_back({"NextOfNoKnownKind", lines, 9});
    lines = {};
    lines.variables[2] = "201";
    cases.push_back({"VariableOutsideTheTable", lines, 13});
    cases.push_back({"EnemyZero", WithChanges({Change(0)}), 31});
    cases.push_back({"ModelShorterThanFour", WithChanges({Change(1, "\"a.x\"")}), 35});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Entries, DialogFileSkips, ::testing::ValuesIn(Skips()),
                         [](const auto& info) { return info.param.name; });

TEST(DialogFile, SkippedEntriesAreLeftOut) {
    // Skipped parts read as empty and a skipped change is dropped, so only enemy 2's change
    // remains.
    DialogLines lines = WithChanges({Change(1, "\"ab\""), Change(2)});
    lines.head[0] = "\"../x.bmp\"";
    lines.head[8] = "\"../../etc.lvl\"";
    DialogFile d = Read(lines);
    EXPECT_EQ(d.portrait, "");
    EXPECT_EQ(d.choices[1].next.node, "");
    ASSERT_EQ(d.enemyChanges.size(), 1u);
    EXPECT_EQ(d.enemyChanges[0].enemy, 2);
}

}  // namespace
}  // namespace tv::testing
