/*
 * Covers the save file format itself: ReadSavedGameFile and ReadSavedGame parse it,
 * FormatSavedGame writes it, and barrow.tvs serves as a known good file. The layout the tests
 * count on is 16 header lines, a "STARTENEMY" line, and for each enemy an "ENEMY" marker followed
 * by 49 values. After that come "ENDENEMY" and then 200 item records of 11 lines each, with record
 * 0 not written. The parameterised table breaks one line at a time and checks that the DataError
 * carries that 1-based line and a problem text.
 */
#include <gtest/gtest.h>

#include "common/DataError.h"
#include "common/FileLimits.h"
#include "persistence/SavedGame.h"
#include "SaveFixtures.h"

namespace tv {
namespace {

using test::FileText;
using test::Lines;
using test::SaveFixture;

constexpr std::size_t kHeaderLines = 16;
constexpr std::size_t kEnemyLines = 50;  // the marker and 49 values

// Formatting the parsed fixture must reproduce its text exactly, including forms such as 271.5,
// -2.25 and 1e20.
TEST(SavedGame, ASaveReadsAndWritesBackByteForByte) {
    std::string text = FileText(SaveFixture("barrow.tvs"));
    ASSERT_FALSE(text.empty());
    SavedGame save = ReadSavedGameFile(SaveFixture("barrow.tvs"));
    EXPECT_EQ(save.character.characterName, "Aldric");
    EXPECT_EQ(save.character.resumeNode, "barrow.lvl");
    EXPECT_EQ(save.heading, 271.5f);
    ASSERT_EQ(save.enemies.size(), 2u);
    EXPECT_EQ(save.enemies[1].name, "Barrow Wraith");
    EXPECT_FALSE(save.enemies[1].present);
    EXPECT_EQ(save.enemies[1].startY, 1e20f);
    EXPECT_EQ(save.character.items[122].value, 1);   // a known spell
    EXPECT_EQ(save.character.items[175].value, -2.25f);  // a quest variable
    EXPECT_EQ(save.character.items[130].name, "Sunfire");
    EXPECT_EQ(FormatSavedGame(save), text);
}

// One enemy whose every field differs, and the 49 lines the save holds for it, in order.
TEST(SavedGame, EnemyBlockOrder) {
    // Every field is given a value that is not its default, so a field written out of order shows
    // up in the comparison. skin, lastX and posZ are left out of the file and read back as 0.
    EnemyRecord e;
    e.present = true; e.hostile = false; e.hitSound = "hit.wav"; e.spellBlue = 0.75f;
    e.deathTimer = 33; e.dying = true; e.deathNode = "end.scr"; e.deathSound = "die.wav";
    e.deathText = "Gone."; e.actor = 17; e.xpReward = 250; e.renderFlag = true; e.spellGreen = 0.5f;
    e.hp = 44; e.painSound = "ow.wav"; e.facesPlayer = true; e.jadesMax = 9; e.jadesMin = 2;
    e.model = "troll.md2"; e.moving = true; e.boss = true; e.size = 21; e.name = "Troll";
    e.meleeRoll = 8; e.startX = 1.5f; e.startY = -2.5f; e.startZ = 3.25f; e.meleeRange = 40;
    e.attackInterval = 1.25f; e.attackTimer = 5; e.spellRed = 0.125f; e.heading = 270; e.aggro = true;
    e.noticeRange = 300; e.alertSound = "grr.wav"; e.speed = 2.75f; e.spellRoll = 6;
    e.spellName = "Quake"; e.spellChance = 0.25f; e.spellSound = "boom.wav";
    e.dropItem = {19, 112, 0}; e.dropCount = {2, 1, 0};
    e.skin = 99; e.lastX = 123; e.posZ = 456;  // not stored

    // Booleans are written as #TRUE#/#FALSE#, strings in quotes, and fractions without a leading
    // zero (.75). The ninth value is #FALSE# even though dying is set, and the drop lists are
    // interleaved item, count, item, count: 19, 2, 112, 1, 0, 0.
    const std::vector<std::string> expected = {
        "#TRUE#", "#FALSE#", "\"hit.wav\"", ".75", "0", "0", "0", "33", "#FALSE#", "\"end.scr\"",
        "\"die.wav\"", "\"Gone.\"", "17", "250", "#TRUE#", ".5", "44", "\"ow.wav\"", "#TRUE#", "9",
        "2", "\"troll.md2\"", "#TRUE#", "#TRUE#", "21", "\"Troll\"", "8", "1.5", "-2.5", "3.25",
        "40", "1.25", "5", ".125", "270", "#TRUE#", "300", "\"grr.wav\"", "2.75", "6",
        "\"Quake\"", ".25", "\"boom.wav\"", "19", "2", "112", "1", "0", "0"};
    SavedGame save;
    save.character.resumeNode = "barrow.lvl";
    save.enemies = {EnemyRecord{}, e};
    std::vector<std::string> lines = Lines(FormatSavedGame(save));
    ASSERT_EQ(lines.size(), kHeaderLines + 2 + 2 * kEnemyLines + 200 * 11);
    EXPECT_EQ(lines[kHeaderLines], "\"STARTENEMY\"");
    // The second block starts at 0-based index 16 + 1 + 50 = 67, just after the default first
    // enemy's marker and its 49 values.
    std::size_t second = kHeaderLines + 1 + kEnemyLines;
    EXPECT_EQ(lines[second], "\"ENEMY\"");
    // The slice holds the 49 values between the "ENEMY" marker and the next marker.
    std::vector<std::string> block(lines.begin() + second + 1, lines.begin() + second + kEnemyLines);
    EXPECT_EQ(block, expected);
    EXPECT_EQ(lines[second + kEnemyLines], "\"ENDENEMY\"");

    // Read back, in table order, with the dying enemy's fall not resumed.
    SeqReader in("order.tvs", FormatSavedGame(save));
    SavedGame back = ReadSavedGame(in);
    ASSERT_EQ(back.enemies.size(), 2u);
    EXPECT_EQ(back.enemies[1].name, "Troll");
    EXPECT_FALSE(back.enemies[1].dying);
    EXPECT_EQ(back.enemies[1].actor, 17);
    EXPECT_EQ(back.enemies[1].dropItem[1], 112);
    EXPECT_EQ(back.enemies[1].skin, 0);
}

// With no enemies, "ENDENEMY" directly follows "STARTENEMY", and the item records begin with
// record 1's price. Setting record 200's name checks that the last record is written and read.
TEST(SavedGame, ALevelWithoutEnemies) {
    SavedGame save;
    save.character.resumeNode = "village.lvl";
    save.character.items[200].name = "last";
    std::string text = FormatSavedGame(save);
    std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines[kHeaderLines], "\"STARTENEMY\"");
    EXPECT_EQ(lines[kHeaderLines + 1], "\"ENDENEMY\"");
    EXPECT_EQ(lines[kHeaderLines + 2], "0");  // record 1's price; record 0 is never stored
    SeqReader in("empty.tvs", text);
    SavedGame back = ReadSavedGame(in);
    EXPECT_TRUE(back.enemies.empty());
    EXPECT_EQ(back.character.items[200].name, "last");
}

// Each restored enemy is placed in the level: a save may not list a hundred thousand.
TEST(SavedGame, ASaveRestoresOnlySoManyEnemies) {
    SavedGame save;
    save.character.resumeNode = "village.lvl";
    // Exactly limits::kLevelEnemies enemies read back in full. One more makes the read fail with a
    // DataError whose problem text contains "at most 1024 enemies".
    save.enemies.resize(limits::kLevelEnemies);
    SeqReader full("full.tvs", FormatSavedGame(save));
    EXPECT_EQ(ReadSavedGame(full).enemies.size(), static_cast<std::size_t>(limits::kLevelEnemies));
    save.enemies.emplace_back();
    SeqReader over("over.tvs", FormatSavedGame(save));
    try {
        ReadSavedGame(over);
        FAIL() << "read";
    } catch (const DataError& e) {
        EXPECT_NE(e.problem().find("at most 1024 enemies"), std::string::npos) << e.what();
    }
}

// Saves broken at one line: the error names that line and what was wrong.
struct BrokenSave {
    std::size_t line;
    // The problem field is a substring expected in the error's what() text.
    const char* replacement;  // nullptr: the file ends before this line
    const char* problem;
};

class BrokenSaves : public ::testing::TestWithParam<BrokenSave> {};

TEST_P(BrokenSaves, NameTheLine) {
    const BrokenSave& b = GetParam();
    std::string text = FileText(SaveFixture("barrow.tvs"));
    // A null replacement cuts the file before the line, so the error falls on the first line that
    // is missing.
    std::string broken = b.replacement ? test::WithLine(text, b.line, b.replacement)
                                       : test::WithLine(text, b.line, "", true);
    SeqReader in("broken.tvs", broken);
    try {
        ReadSavedGame(in);
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.line(), static_cast<int>(b.line)) << e.what();
        EXPECT_NE(std::string(e.what()).find(b.problem), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenSaves, ::testing::Values(
    BrokenSave{5, "west", "expected a Single (the player's x)"},
    BrokenSave{5, "nan", "expected a Single"},
    BrokenSave{4, "\"barrow.scr\"", "must name a level file"},
    BrokenSave{3, "\"..\\..\\war.md2\"", "inside its folder"},
    BrokenSave{9, "70000", "out of range"},
    BrokenSave{19, "1", "(present), found \"1\""},
    BrokenSave{40, "\"/etc/skeleton.md2\"", "inside its folder"},
    BrokenSave{62, "201", "must be an item table record"},
    BrokenSave{18, nullptr, "ENEMY or ENDENEMY"},
    BrokenSave{120, nullptr, "the file ends here"},
    BrokenSave{2318, nullptr, "expected an Integer (delay)"}));

TEST(SavedGame, AMissingSaveIsNamed) {
    try {
        ReadSavedGameFile("/nonexistent/saves/hero.tvs");
        FAIL();
    } catch (const DataError& e) {
        // file() returns the path exactly as it was given.
        EXPECT_EQ(e.file(), "/nonexistent/saves/hero.tvs");
    }
}

}  // namespace
}  // namespace tv
