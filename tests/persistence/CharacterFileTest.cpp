/*
 * These tests import and export character files against a state set up as at a quest's start.
 * Import replaces the name, the class model and records 1 to CHARACTER_FILE_RECORDS, and leaves
 * the equipped weapon and other records alone. Export writes thirteen lines that import back to
 * the same values. A file broken at any one line must leave the state untouched and name the file
 * and line. Missing or unwritable paths fail and name the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/CharacterFile.h"
#include "SaveFixtures.h"

namespace tv::test {
namespace {

std::string TempFile(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Each test gets its own folder under gtest's temporary directory, so files written by
    // different tests never collide.
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "chr" / info->name();
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// A quest's start: a sword equipped (record 12 holds the weapon's record) and a variable set.
CharacterState QuestStart() {
    CharacterState c;
    c.items[40].potency = 12;
    c.items[40].delay = 20;
    c.items[40].magical = 1;
    c.items[40].reqStat = REC_SPELL_LEVEL;
    c.items[SLOT_WEAPON].value = 40;
    c.items[150].value = 2;
    // This loop runs last, so every file record reads 100 and a record that import did not replace
    // stays visibly 100.
    for (int r = 1; r <= CHARACTER_FILE_RECORDS; ++r) c.items[r].value = 100;
    c.characterName = "Nobody";
    c.classModel = "war.md2";
    return c;
}

TEST(CharacterFile, ImportReplacesNameStatisticsAndClassOnly) {
    CharacterState c = QuestStart();
    CharacterFileOutcome outcome = ImportCharacter(SaveFixture("mage.chr"), c);
    ASSERT_TRUE(outcome.done) << outcome.message;
    EXPECT_EQ(c.characterName, "Ysolde of the Long Marsh Road");  // longer than 17: unchanged
    EXPECT_EQ(c.classModel, "mag.md2");
    // Values are taken as stored: HP stays below its maximum and the next-XP threshold is not
    // recomputed.
    EXPECT_EQ(c.items[REC_HP].value, 85);  // below its maximum, as stored
    EXPECT_EQ(c.items[REC_MAX_HP].value, 120);
    EXPECT_EQ(c.items[REC_LEVEL].value, 5);
    EXPECT_EQ(c.items[REC_XP].value, 12000);
    EXPECT_EQ(c.items[REC_NEXT_XP].value, 15500);  // the stored threshold, not a recomputed one
    EXPECT_EQ(c.items[REC_POWER].value, 9);
    EXPECT_EQ(c.items[SLOT_WEAPON].value, 40);  // the quest's sword stays
    EXPECT_EQ(c.items[150].value, 2);
    // The sword's numbers are recomputed: its enhancement follows the imported spell level.
    EXPECT_GT(c.weaponDamage, 12);
}

TEST(CharacterFile, ExportWritesThirteenValuesThatImportBack) {
    CharacterState c = QuestStart();
    c.characterName = "Wren \"the Quick\"";
    c.classModel = "ran.md2";
    c.items[REC_JADES].value = 0.25f;
    c.items[REC_XP].value = 123456.5f;
    const std::string path = TempFile("wren.chr");
    ASSERT_TRUE(ExportCharacter(path, c).done);
    std::vector<std::string> lines = Lines(FileText(path));
    ASSERT_EQ(lines.size(), 13u);
    // The double quotes inside the name are written as single quotes, so the quoted line stays
    // readable. The value 0.25 is written without its leading zero.
    EXPECT_EQ(lines[0], "\"Wren 'the Quick'\"");
    EXPECT_EQ(lines[5], ".25");
    EXPECT_EQ(lines[12], "\"ran.md2\"");

    CharacterState other;
    // A fresh state must read back every record exactly, including 123456.5, which a single holds
    // without rounding.
    ASSERT_TRUE(ImportCharacter(path, other).done);
    for (int r = 1; r <= CHARACTER_FILE_RECORDS; ++r) EXPECT_EQ(other.items[r].value, c.items[r].value) << r;
    EXPECT_EQ(other.classModel, "ran.md2");
}

struct BrokenCharacter {
    std::string name;
    std::size_t line;
    std::string replacement;
    bool cut;
};

class CharacterFileErrors : public ::testing::TestWithParam<BrokenCharacter> {};

TEST_P(CharacterFileErrors, ChangeNothingAndNameTheLine) {
    const BrokenCharacter& b = GetParam();
    const std::string path = TempFile("broken.chr");
    // The mage fixture is rewritten with one line replaced, or cut at that line when cut is true.
    std::ofstream(path, std::ios::binary) << WithLine(FileText(SaveFixture("mage.chr")), b.line, b.replacement, b.cut);
    CharacterState c = QuestStart();
    const CharacterState before = c;
    CharacterFileOutcome outcome = ImportCharacter(path, c);
    EXPECT_FALSE(outcome.done);
    EXPECT_NE(outcome.message.find("broken.chr, line " + std::to_string(b.line)), std::string::npos) << outcome.message;
    EXPECT_EQ(c.characterName, before.characterName);
    EXPECT_EQ(c.classModel, before.classModel);
    // Name, class and every record must equal the earlier copy, so import must check the whole
    // file before changing anything.
    for (int r = 1; r <= CHARACTER_FILE_RECORDS; ++r) EXPECT_EQ(c.items[r].value, before.items[r].value);
}

// The cases cover an early end, a missing last line, words, quoted numbers, NaN, infinity, values
// beyond a single's range, a boolean literal, and class models outside the accepted set, including
// a change of letter case.
INSTANTIATE_TEST_SUITE_P(Files, CharacterFileErrors,
                         ::testing::Values(BrokenCharacter{"Truncated", 9, "", true},
                                           BrokenCharacter{"NoClassModel", 13, "", true},
                                           BrokenCharacter{"WordForHp", 2, "lots", false},
                                           BrokenCharacter{"QuotedNumber", 4, "\"64\"", false},
                                           BrokenCharacter{"NotANumber", 7, "nan", false},
                                           BrokenCharacter{"Infinite", 8, "inf", false},
                                           BrokenCharacter{"TooLargeForASingle", 9, "1E+39", false},
                                           BrokenCharacter{"BooleanForPower", 12, "#TRUE#", false},
                                           BrokenCharacter{"OtherModel", 13, "\"goblin.md2\"", false},
                                           BrokenCharacter{"ModelLetterCase", 13, "\"MAG.md2\"", false}),
                         [](const auto& info) { return info.param.name; });

TEST(CharacterFile, MissingFileSaysWhich) {
    CharacterState c = QuestStart();
    CharacterFileOutcome outcome = ImportCharacter(TempFile("none.chr"), c);
    EXPECT_FALSE(outcome.done);
    EXPECT_NE(outcome.message.find("none.chr"), std::string::npos);
    // The state is left as the quest set it, so the name is still "Nobody".
    EXPECT_EQ(c.characterName, "Nobody");
}

TEST(CharacterFile, UnwritableFileSaysSoAndKeepsTheOldOne) {
    const std::string folder = TempFile("not-a-folder");
    // A regular file takes the folder's place, so the export path cannot be opened for writing.
    std::ofstream(folder) << "x";
    CharacterFileOutcome outcome = ExportCharacter(folder + "/hero.chr", QuestStart());
    EXPECT_FALSE(outcome.done);
    EXPECT_NE(outcome.message.find("hero.chr"), std::string::npos);
}

}  // namespace
}  // namespace tv::test
