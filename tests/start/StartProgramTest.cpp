/*
 * Runs StartProgram against a temporary game folder holding a copy of the shipped items.dat. It
 * checks the folder paths it sets, the item table it loads into the character and the character
 * fields it resets. It also checks the StartReport: an empty fatal message and no notices on
 * success, or a fatal message naming the file and place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "character/Equipment.h"
#include "start/StartProgram.h"
#include "TempFolder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts with only the catalogue. tvc.dat and the config files exist only if a
        // test writes them.
        fs::copy_file(fs::path(SHIPPED_CONTENT_DIR) / "items.dat", game.path / "items.dat");
    }
    TempFolder game{"tv_start"};
    Settings settings;
    CharacterState character;
};

TEST_F(StartUp, ShippedCatalogueStartsTheGame) {
    game.write("tvc.dat", "\"/media/disc\"\r\n");
    character.characterName = "old";
    character.weaponCharge = 3;
    // The character's earlier name and weapon charge are set first to show that StartProgram
    // overwrites them.
    StartReport report = StartProgram(settings, character, game.path.string());
    ASSERT_FALSE(report.fatal) << *report.fatal;
    EXPECT_TRUE(report.notices.empty());
    EXPECT_EQ(settings.folders.gameFolder, game.folder());
    EXPECT_EQ(settings.folders.levelFolder, game.folder() + "lvl/");
    EXPECT_EQ(settings.folders.soundFolder, game.folder() + "snd/");
    // No separator is added between the media root and "video/".
    EXPECT_EQ(settings.folders.videoFolder, "/media/discvideo/");
    EXPECT_EQ(character.items[0].name, "None");
    EXPECT_EQ(character.items[0].sound, "a.wav");
    EXPECT_EQ(character.items[REC_HP].name, "HP");
    EXPECT_EQ(character.items[UNARMED_ITEM].name, "Bare Hands");
    // The reset values are an empty name, a weapon charge of 30 and selectedSpell -1, whatever the
    // fields held before.
    EXPECT_EQ(character.characterName, "");
    EXPECT_EQ(character.weaponCharge, 30);
    EXPECT_EQ(character.selectedSpell, -1);
    // A missing options.cfg is created with defaults during start.
    EXPECT_TRUE(fs::exists(game.path / "options.cfg"));
}

TEST_F(StartUp, ShippedCatalogueIsLaidOutByIndex) {
    ASSERT_FALSE(StartProgram(settings, character, game.folder()).fatal);
    const ItemTable& t = character.items;
    // The item table is laid out by index ranges: potions need a positive potency, and a book's
    // potency must index a spell record.
    for (int i = FIRST_HEALTH_POTION; i <= LAST_MANA_POTION; ++i) EXPECT_GT(t[i].potency, 0) << i;
    for (int i = FIRST_BOOK; i <= LAST_BOOK; ++i) {
        EXPECT_GE(t[i].potency, FIRST_SPELL) << i;  // a book teaches a spell record
        EXPECT_LE(t[i].potency, LAST_SPELL) << i;
    }
    for (int i = FIRST_SPELL; i <= LAST_SPELL; ++i) {
        EXPECT_GT(t[i].reqValue, 0) << "MP cost of " << i;
        EXPECT_GT(t[i].reqStat, 0) << "flash time of " << i;
        EXPECT_FALSE(t[i].sound.empty()) << i;
    }
    EXPECT_GT(t[UNARMED_ITEM].delay, 0);
}

TEST_F(StartUp, MissingTvcDatTakesVideosFromTheGameFolder) {
    StartReport report = StartProgram(settings, character, game.folder());
    ASSERT_FALSE(report.fatal);
    EXPECT_EQ(settings.folders.videoFolder, game.folder() + "video/");
}

TEST_F(StartUp, MissingOrBrokenCatalogueStopsWithItsNameAndPlace) {
    game.write("items.dat", "100\r\n\"HP\"\r\nmany\r\n");
    StartReport report = StartProgram(settings, character, game.folder());
    ASSERT_TRUE(report.fatal);
    EXPECT_NE(report.fatal->find("items.dat, line 3, value 3: expected an Integer (potency)"), std::string::npos)
        << *report.fatal;

    // With the file gone the report changes to say it is missing, instead of giving a parse
    // position.
    fs::remove(game.path / "items.dat");
    report = StartProgram(settings, character, game.folder());
    ASSERT_TRUE(report.fatal);
    EXPECT_NE(report.fatal->find("items.dat: the file is missing"), std::string::npos) << *report.fatal;
}

}  // namespace
}  // namespace tv
