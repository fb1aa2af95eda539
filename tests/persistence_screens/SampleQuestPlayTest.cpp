// The shipped sample custom quest played headless: the attack rebound on the controls
// screen, the sample chosen on the title, a new game in its first level (a blow with the new
// key), through its exit into the second, saved, and loaded again from its screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameDriver.h"
#include "persistence/screens/Cntrl.h"
#include "persistence/screens/Cust.h"

namespace tv::testing {
namespace {

namespace fs = std::filesystem;

constexpr int VK_A = 65;

class SampleQuestPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(quest())) << quest() << " is missing: the build puts the sample quest there";
    }
    static std::string sampleFolder() { return std::string(SHIPPED_GAME_FOLDER) + "/sample/"; }
    static std::string quest() { return sampleFolder() + "fentower.qst"; }
    void chooseSample() {
        d.dialogs.answer = ui::FileChoice{quest(), "fentower.qst"};
        d.click(screen_ids::strt, "Command2");
        ASSERT_TRUE(d.isOpen(screen_ids::cust)) << d.popupText();
    }

    GameDriver d{GAME_FIXTURE};
};

TEST_F(SampleQuestPlay, NewGameIntoTheSecondLevelSaveAndLoadFromTheCustomQuestScreen) {
    d.startToTitle();
    // The attack goes from the left mouse button to the A key.
    d.click(screen_ids::strt, "opb");
    d.click(screen_ids::opt, "Image2");
    Cntrl* cntrl = d.screens.find<Cntrl>(screen_ids::cntrl);
    ASSERT_NE(cntrl, nullptr) << d.popupText();
    for (int i = 0; i < cntrl->Combo[0]->count(); ++i)
        if (cntrl->Combo[0]->itemText(i) == "A") cntrl->Combo[0]->select(i);
    d.click(screen_ids::cntrl, "Image6");
    d.click(screen_ids::opt, "Image6");
    EXPECT_EQ(d.settings.keys[KEY_ATTACK], VK_A);

    chooseSample();
    EXPECT_EQ(d.screens.find<Cust>(screen_ids::cust)->Label1.text, "The Fen Tower");
    d.click(screen_ids::cust, "Command1");
    ASSERT_TRUE(d.isOpen(screen_ids::cc)) << d.popupText();
    d.turns(3);
    d.click(screen_ids::cc, "Text1");
    d.type("Wren");
    d.click(screen_ids::cc, "Command3");
    d.turns(3);
    ASSERT_NE(d.gameScreen(), nullptr) << d.popupText();
    EXPECT_EQ(d.quest.currentNode, "fen.lvl");
    EXPECT_EQ(d.character.questFile, "fentower.qst");
    EXPECT_EQ(d.character.items[21].name, "Fen Tonic");  // the quest's own catalogue
    EXPECT_EQ(d.character.items[21].value, 1);           // and its start values

    // The new key swings the weapon; the old button does nothing.
    d.turns(30, 50);  // the level's warm-up
    for (int i = 0; i < 100 && d.character.weaponCharge != d.character.weaponDelay; ++i) d.turn(50);
    ASSERT_EQ(d.character.weaponCharge, d.character.weaponDelay);
    d.levelEngine().pressMouse(1);
    d.turn(50);
    d.levelEngine().releaseMouse(1);
    EXPECT_EQ(d.character.weaponCharge, d.character.weaponDelay);
    d.holdKey(VK_A, true);
    d.turn(50);
    d.holdKey(VK_A, false);
    EXPECT_LT(d.character.weaponCharge, d.character.weaponDelay);

    // Into the causeway's exit at the north gate.
    d.levelEngine().CameraSetPosition(112, 10, -20);
    for (int i = 0; i < 40 && d.quest.currentNode != "tower.lvl"; ++i) d.turn(50);
    ASSERT_EQ(d.quest.currentNode, "tower.lvl") << d.popupText();
    d.turns(30, 50);
    ASSERT_TRUE(d.quest.levelLoaded) << d.popupText();
    EXPECT_EQ(d.quest.level.enemies.size(), 3u);

    // Save from the game menu, then leave to the title.
    const std::string save = (d.folder / "fen.tvs").string();
    d.click(screen_ids::Form3, "Image3");
    d.dialogs.answer = ui::FileChoice{save, "fen.tvs"};
    d.click(screen_ids::mnu, "Command3");
    ASSERT_TRUE(fs::exists(save)) << d.popupText();
    d.click(screen_ids::mnu, "Command2");
    d.turn();
    EXPECT_EQ(d.settings.folders.levelFolder, d.settings.dataFolder + "lvl/");

    // The main quest will not take it; the sample's screen loads it into the tower.
    d.click(screen_ids::strt, "Command3");
    d.dialogs.answer = ui::FileChoice{save, "fen.tvs"};
    d.click(screen_ids::mnc, "Command2");
    EXPECT_EQ(d.popupText(), "You need to run the fentower.qst quest to play this saved game!");
    d.click(screen_ids::pop, "Command1");
    d.click(screen_ids::mnc, "Command3");

    chooseSample();
    d.dialogs.answer = ui::FileChoice{save, "fen.tvs"};
    d.click(screen_ids::cust, "Command2");
    d.turns(3);
    ASSERT_NE(d.gameScreen(), nullptr) << d.popupText();
    EXPECT_EQ(d.quest.currentNode, "tower.lvl");
    EXPECT_EQ(d.character.characterName, "Wren");
    EXPECT_EQ(d.settings.folders.cutFolder, sampleFolder() + "cut/");
    // Without generated assets the sample has no snd/: the game folder's stands in.
    const bool ownSounds = fs::is_directory(sampleFolder() + "snd");
    EXPECT_EQ(d.settings.folders.soundFolder, ownSounds ? sampleFolder() + "snd/" : d.settings.dataFolder + "snd/");
}

}  // namespace
}  // namespace tv::testing
