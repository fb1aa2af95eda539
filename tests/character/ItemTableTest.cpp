/*
 * Checks how the item table is filled and read. The catalogue loader takes records 1 to 130 from a
 * sequential file of eleven values a record. On a short file or a bad sound name it throws a
 * DataError naming the file and line, and leaves the table as it was. The other tests cover
 * clearing, item templates, requirements, level thresholds and known spells.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "character/ItemTable.h"
#include "character/ItemTemplate.h"
#include "common/DataError.h"
#include "common/SeqWriter.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class ItemFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at once out of each other's folders.
        dir = fs::temp_directory_path() / ("tv_items_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A catalogue of `records` records; record i is named "Item i" and priced i; record 7
    // plays `sound7`, the others "s.wav".
    std::string writeCatalogue(int records, const std::string& sound7 = "s.wav") {
        SeqWriter w;
        for (int i = 1; i <= records; ++i) {
            w.writeSingle(i == 19 ? 3.0f : 0.0f);
            w.writeString("Item " + std::to_string(i));
            // Each record is eleven values: value, name, three integers, a zero, the price, the
            // sound, two zeros and a 5. The error lines below depend on that size.
            for (int field = 0; field < 3; ++field) w.writeInteger(static_cast<Integer>(field));
            w.writeInteger(0);
            w.writeInteger(static_cast<Integer>(i));
            w.writeString(i == 7 ? sound7 : "s.wav");
            w.writeInteger(0);
            w.writeInteger(0);
            w.writeInteger(5);
        }
        std::string path = (dir / "items.dat").string();
        EXPECT_TRUE(w.save(path));
        return path;
    }

    fs::path dir;
};

TEST_F(ItemFiles, CatalogueFillsRecordsOneTo130Only) {
    ItemTable table{};
    ClearItemTable(table);
    table[0].value = 0;
    table[150].value = 7;
    table[150].name = "quest flag";
    LoadItemCatalogue(table, writeCatalogue(130));
    EXPECT_EQ(table[1].name, "Item 1");
    EXPECT_EQ(table[130].name, "Item 130");
    EXPECT_EQ(table[130].price, 130);
    EXPECT_EQ(table[19].value, 3.0f);
    EXPECT_EQ(table[0].name, "None");
    EXPECT_EQ(table[0].sound, "a.wav");
    EXPECT_EQ(table[150].value, 7.0f);  // quest variables are not in the catalogue
    EXPECT_EQ(table[150].name, "quest flag");
}

TEST_F(ItemFiles, ShortCatalogueIsReportedAndChangesNothing) {
    ItemTable table{};
    ClearItemTable(table);
    table[1].name = "before";
    std::string path = writeCatalogue(129);
    try {
        LoadItemCatalogue(table, path);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), path);
        // 129 records fill 129*11 lines, so the missing value of record 130 is on the next line.
        EXPECT_EQ(e.line(), 129 * 11 + 1);
        EXPECT_NE(std::string(e.what()).find("value of item 130"), std::string::npos) << e.what();
    }
    // Record 1 came before the failing value in the file, yet it keeps its old name.
    EXPECT_EQ(table[1].name, "before");
}

// Saves and the sound player take only names inside the sound folder; a catalogue that
// names another place is refused where it is read, so what the game saves it can load.
TEST_F(ItemFiles, SoundNamesLeadingOutOfTheSoundFolderAreRefused) {
    for (const char* sound : {"..\\snd\\drink.wav", "/etc/passwd", "C:\\x.wav", "a/../../b.wav"}) {
        ItemTable table{};
        ClearItemTable(table);
        try {
            LoadItemCatalogue(table, writeCatalogue(130, sound));
            ADD_FAILURE() << sound;
        } catch (const DataError& e) {
            // Record 7's sound is its eighth value, after six full records: 6*11+8.
            EXPECT_EQ(e.line(), 6 * 11 + 8) << sound;
            EXPECT_NE(e.problem().find("inside its folder"), std::string::npos) << e.what();
        }
        // A refused catalogue leaves the cleared table, with no record named.
        EXPECT_EQ(table[1].name, "") << sound;
    }
    ItemTable table{};
    // A name inside a subfolder, written with a backslash, is taken as written.
    LoadItemCatalogue(table, writeCatalogue(130, "sub\\bell.wav"));
    EXPECT_EQ(table[7].sound, "sub\\bell.wav");
}

TEST_F(ItemFiles, ClearEmptiesEverythingButRecordZerosValue) {
    ItemTable table{};
    table[0].value = 4;
    table[0].name = "junk";
    table[200].value = 9;
    table[5].sound = "x.wav";
    ClearItemTable(table);
    // Record 0 keeps its value but gets the name "None" and the sound "a.wav"; every other field
    // shown is emptied.
    EXPECT_EQ(table[0].value, 4.0f);
    EXPECT_EQ(table[0].name, "None");
    EXPECT_EQ(table[0].sound, "a.wav");
    EXPECT_EQ(table[200].value, 0.0f);
    EXPECT_EQ(table[5].sound, "");
}

TEST_F(ItemFiles, TemplateIsNamedAfterThePlainIndex) {
    SeqWriter w;
    w.writeString("sword.bmp");
    w.writeString("ignored");
    w.writeString("A fine blade.");
    ASSERT_TRUE(w.save((dir / "45.tpl").string()));
    // The file is <index>.tpl in the given folder. Of its three strings, the first is the picture,
    // the second is skipped and the third is the caption.
    ItemTemplate t = ReadItemTemplate(dir.string() + "/", 45);
    EXPECT_EQ(t.picture, "sword.bmp");
    EXPECT_EQ(t.caption, "A fine blade.");
    EXPECT_THROW(ReadItemTemplate(dir.string() + "/", 46), DataError);
}

TEST(ItemTable, RequirementNeedsAtLeastTheValue) {
    ItemTable table{};
    table[40].reqStat = REC_LEVEL;
    table[40].reqValue = 3;
    table[REC_LEVEL].value = 2;
    // A requirement holds when the value of record reqStat is at least reqValue: a value of 2
    // fails a requirement of 3, and 3 passes.
    EXPECT_FALSE(RequirementHolds(table, 40));
    table[REC_LEVEL].value = 3;
    EXPECT_TRUE(RequirementHolds(table, 40));
    EXPECT_TRUE(RequirementHolds(table, 41));  // no requirement: record 0 is 0, which satisfies 0
}

TEST(ItemTable, LevelThresholds) {
    const std::pair<int, Long> cases[] = {{2, 2713}, {3, 4864}, {4, 7361}, {5, 10151}, {10, 27542}};
    for (auto [level, xp] : cases) EXPECT_EQ(NextLevelThreshold(level), xp) << level;
}

TEST(ItemTable, OnlyValueOneIsAKnownSpell) {
    ItemTable table{};
    // Only a value of exactly 1 marks a spell as known; 2 does not, and neither does the default
    // 0.
    table[122].value = 1;
    table[123].value = 2;
    EXPECT_TRUE(IsKnownSpell(table, 122));
    EXPECT_FALSE(IsKnownSpell(table, 123));
    EXPECT_FALSE(IsKnownSpell(table, 124));
}

}  // namespace
}  // namespace tv
