// The items, equipment, refusal and shop screens driven headless over a stand-in game screen.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "inventory/screens/Eqp.h"
#include "inventory/screens/InventoryScreens.h"
#include "inventory/screens/Itm.h"
#include "inventory/screens/Itv.h"
#include "inventory/screens/Shp.h"
#include "level/LevelContext.h"
#include "platform/fake/FakeEngine3D.h"
#include "character/Equipment.h"
#include "quest/screens/GameLevelScreen.h"
#include "quest/screens/GameScreenIds.h"
#include "support/TestGame.h"
#include "ui/RecordingPainter.h"

namespace tv {
namespace {

// FOLDER ends in a slash, so expected picture paths are written as FOLDER plus a relative name.
const std::string FOLDER = INVENTORY_FIXTURES "/";

// The game screen under the inventory screens: it counts resumes and spell-list refills
// and keeps the captions the screens hand it.
class StandInLevel : public ui::Screen, public GameLevelScreen, public LevelScreen {
public:
    // Registered under Form3 with a 640 by 480 rectangle; it keeps a reference to the game it
    // resumes.
    explicit StandInLevel(Game& game)
        : ui::Screen(screen_ids::Form3, {0, 0, 640, 480}), game_(game) {}
    void ld() override {}
    void stopLevelView() override {}
    void endLevelView() override {}
    // Undoes what openOverLevel does: it unpauses the quest and the engine and re-enables Form3,
    // counting each call for expectBackInTheLevel.
    void resumeFromScreen() override {
        ++resumes;
        game_.quest.paused = false;
        engine_.SetPaused(false);
        game_.navigator().enable(screen_ids::Form3);
    }
    Engine3D& engine() override { return engine_; }
    // Keeps only the latest labels, so tests read the HP and weapon captions last sent.
    void labelsChanged(const StatisticsLabels& l) override { labels = l; }
    void spellsChanged() override { ++spellRefills; }

    StatisticsLabels labels;
    int spellRefills = 0;
    int resumes = 0;
    FakeEngine3D engine_;

private:
    Game& game_;
};

class InventoryScreens : public ::testing::Test, protected TestGame {
protected:
    // Replaces the character with the fixture one, points the data folders at the test fixtures,
    // and registers the inventory screens and a Form3 factory. It then opens Form3 so that level_
    // is set before any test body runs.
    InventoryScreens() {
        audio.effectLength = 1000;  // every effect keeps its own slot, so each one is listed
        character = inventory_test::TestCharacter();
        DataFolders& f = settings.folders;
        f.templateFolder = FOLDER + "tpl/";
        f.itemPictureFolder = FOLDER + "item/";
        f.shopFolder = FOLDER + "shops/";
        f.portraitFolder = FOLDER + "portraits/";
        RegisterInventoryScreens(game);
        // The factory records the level it creates in level_, which the helpers below dereference.
        navigator.registerScreen(screen_ids::Form3, [this](const std::any&) {
            auto level = std::make_unique<StandInLevel>(game);
            level_ = level.get();
            return level;
        });
        navigator.open(screen_ids::Form3);
    }
    // Opens a screen over the level the way the game screen's side buttons do.
    template <class T>
    T& openOverLevel(const char* id, const std::any& argument = {}) {
        // Pausing the quest and disabling the level first lets expectBackInTheLevel see the
        // closing screen restore both.
        game.quest.paused = true;
        level_->enabled = false;
        T* screen = navigator.open<T>(id, argument);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    void click(ui::Screen& screen, const ui::Control& control) {
        ui::InputEvent e;
        // Aims at the control's centre in screen coordinates, presses and releases, then collects
        // unloaded screens so that a screen closed by the click is gone before the next find.
        e.pos = {screen.rect.x + control.rect.x + control.rect.w / 2, screen.rect.y + control.rect.y + control.rect.h / 2};
        e.kind = ui::InputEvent::Kind::MouseDown;
        screens.handleInput(e);
        e.kind = ui::InputEvent::Kind::MouseUp;
        screens.handleInput(e);
        screens.collectUnloaded();
    }
    void runTurns(int turns) {
        for (int i = 0; i < turns; ++i) {
            // Each turn advances the clock 16 ms, runs the timers at the new time, ticks, and
            // collects unloaded screens; 130 turns is 2080 ms.
            clock.advance(16);
            screens.runTimers(clock.now);
            screens.tick(clock.now);
            screens.collectUnloaded();
        }
    }
    std::vector<std::string> texts(const ui::ListBox& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i).text);
        return out;
    }
    std::string popupText() {
        // Returns Label2 of the pop screen, or empty when no popup is open or it has no such
        // label.
        ui::Screen* pop = navigator.find(screen_ids::pop);
        auto* label = pop ? dynamic_cast<ui::Label*>(pop->find("Label2")) : nullptr;
        return label ? label->text : "";
    }
    void expectBackInTheLevel() {
        EXPECT_EQ(level_->resumes, 1);
        EXPECT_FALSE(game.quest.paused);
        EXPECT_TRUE(level_->enabled);
    }
    StandInLevel* level_ = nullptr;
};

TEST_F(InventoryScreens, ItemsUsesAPotionAndABookAndClosesBackToTheLevel) {
    // Spell level 3 exactly meets the tome's requirement; giving the potion its own sound
    // separates it from the click in the sound list.
    character.items[19].value = 1;
    character.items[28].value = 1;
    character.items[REC_SPELL_LEVEL].value = 3;
    character.items[19].sound = "drink.wav";
    Itm& itm = openOverLevel<Itm>(screen_ids::itm);
    EXPECT_EQ(texts(itm.List1), (std::vector<std::string>{"Healing Potion - 1", "Tome of Frost - 1"}));

    click(itm, itm.Command2);  // nothing selected: only the click
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.wav"});

    itm.List1.select(0);
    EXPECT_EQ(itm.Label1.text, "Restores a little health.");
    EXPECT_EQ(itm.Image1.picture, FOLDER + "item/19.bmp");
    click(itm, itm.Command2);
    // HP 50 + 25 = 75 against the maximum of 100; the sound list grows across the test, so each
    // check includes the earlier sounds.
    EXPECT_EQ(itm.Label2.text, "Healing Potion added 25 to your HP to make it 75");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"click.wav", "click.wav", "drink.wav"}));
    EXPECT_EQ(level_->labels.hp, "HP: 75 \\ 100");
    // The last potion is gone: its entry too, and nothing is selected or shown.
    EXPECT_EQ(texts(itm.List1), std::vector<std::string>{"Tome of Frost - 1"});
    EXPECT_EQ(itm.List1.selectedIndex(), -1);
    EXPECT_EQ(itm.Label1.text, "");

    itm.List1.select(0);
    click(itm, itm.Command2);
    EXPECT_EQ(itm.Label2.text, "You read the Tome of Frost");
    EXPECT_EQ(level_->spellRefills, 1) << "only the book changed the known spells";

    click(itm, itm.Command1);
    EXPECT_EQ(navigator.find(screen_ids::itm), nullptr);
    expectBackInTheLevel();
}

TEST_F(InventoryScreens, ItemsRefreshKeepsTheSelectionInATwoPlayerGame) {
    game.session.multiplayerActive = true;
    character.items[19].value = 1;
    character.items[27].value = 1;
    Itm& itm = openOverLevel<Itm>(screen_ids::itm);
    // The charm is selected at index 1; once the mana potion appears ahead of it and the list
    // refreshes within 130 turns, the selection follows the charm to index 2.
    itm.List1.select(1);
    character.items[23].value = 2;  // a gift arrives
    runTurns(130);
    EXPECT_EQ(texts(itm.List1), (std::vector<std::string>{"Healing Potion - 1", "Mana Potion - 2", "Old Bone Charm - 1"}));
    EXPECT_EQ(itm.List1.selectedIndex(), 2);
}

TEST_F(InventoryScreens, ItemsShowAMissingTemplateAsAPlaceholderNamingIt) {
    character.items[20].value = 1;
    character.items[20].name = "Strong Potion";
    Itm& itm = openOverLevel<Itm>(screen_ids::itm);
    itm.List1.select(0);
    // The picture path points at the template file, the description names that file and a line,
    // and drawing must still complete.
    EXPECT_EQ(itm.Image1.picture, FOLDER + "tpl/20.tpl");
    EXPECT_NE(itm.Label1.text.find("20.tpl, line"), std::string::npos) << itm.Label1.text;
    ui::RecordingPainter painter;
    screens.draw(painter);  // draws without the picture
}

class EquipmentScreen : public InventoryScreens {
protected:
    EquipmentScreen() {
        // There is no runed sword or robe here, so the weapon list has three entries and the body
        // list two.
        for (int item : {39, 43, 68, 81}) character.items[item].value = 1;
        character.items[SLOT_WEAPON].value = 39;
        character.items[SLOT_ARMOUR_1].value = 68;
        RecalcEquipmentStats(character);
        // Charge starts full so that the reset to 0 on a change is visible.
        character.weaponCharge = character.weaponDelay;
    }
};

TEST_F(EquipmentScreen, OpensWithTheWornItemsSelectedAndNoSounds) {
    Eqp& eqp = openOverLevel<Eqp>(screen_ids::eqp);
    EXPECT_EQ(texts(eqp.List1), (std::vector<std::string>{"Bare Hands", "Short Sword-1", "Long Sword-1"}));
    EXPECT_EQ(eqp.List1.selectedIndex(), 1);
    EXPECT_EQ(texts(*eqp.List2[0]), (std::vector<std::string>{"None", "Leather Jerkin-1"}));
    EXPECT_EQ(eqp.List2[0]->selectedIndex(), 1);
    EXPECT_EQ(eqp.List2[1]->selectedIndex(), 0);  // the shield slot is empty: "None"
    EXPECT_EQ(eqp.Label2.text, "Defense Rating: 2");
    EXPECT_EQ(eqp.Label2.colour, ui::colours::lightGrey);
    EXPECT_EQ(eqp.Label1.text, "A soldier's blade.");
    // Label4 repeats the weapon's description, and the empty shield slot shows Nothing.
    EXPECT_EQ(eqp.Label4.text, eqp.Label1.text);
    EXPECT_EQ(eqp.Label3[1]->text, "Nothing.");
    // Selecting the worn entries while opening plays no sounds.
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(game.frontEnd.currentForm, "eqp");
}

TEST_F(EquipmentScreen, ARefusedWeaponShowsItvAndLeavesEverythingAsItWas) {
    Eqp& eqp = openOverLevel<Eqp>(screen_ids::eqp);
    const CharacterState before = character;
    eqp.List1.select(2);  // the long sword needs 16 power
    Itv* itv = screens.find<Itv>(screen_ids::itv);
    ASSERT_NE(itv, nullptr);
    EXPECT_EQ(itv->Label1.text, "Need at least 16 Power");
    EXPECT_EQ(itv->Label3.text, itv->Label1.text);
    EXPECT_EQ(itv->img1.picture, FOLDER + "item/43.bmp");
    EXPECT_EQ(itv->Label2.text, "A knight's blade.");
    // Itv holds the equipment screen disabled, and the weapon list goes back to the worn short
    // sword.
    EXPECT_FALSE(eqp.enabled);
    EXPECT_EQ(eqp.List1.selectedIndex(), 1);
    EXPECT_EQ(character.items[SLOT_WEAPON].value, 39);
    EXPECT_EQ(character.weaponCharge, before.weaponCharge);
    EXPECT_EQ(character.weaponDamage, before.weaponDamage);
    EXPECT_EQ(character.defenceRating, before.defenceRating);
    EXPECT_TRUE(soundsPlayed().empty());

    // Closing Itv re-enables the equipment screen; its button click is the only sound.
    click(*itv, itv->Command1);
    EXPECT_EQ(navigator.find(screen_ids::itv), nullptr);
    EXPECT_TRUE(eqp.enabled);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"click.wav"});
}

TEST_F(EquipmentScreen, ChangesTakeEffectAtOnce) {
    // Power 16 meets the requirement, so selecting the long sword changes the slot and opens no
    // Itv.
    character.items[REC_POWER].value = 16;
    Eqp& eqp = openOverLevel<Eqp>(screen_ids::eqp);
    eqp.List1.select(2);
    EXPECT_EQ(navigator.find(screen_ids::itv), nullptr);
    EXPECT_EQ(character.items[SLOT_WEAPON].value, 43);
    EXPECT_EQ(character.weaponDamage, 10);
    EXPECT_EQ(character.weaponCharge, 0);
    // Defence 3 is the jerkin's 2 plus the sword's 1; choosing None on the body later leaves only
    // the sword's 1.
    EXPECT_EQ(eqp.Label2.text, "Defense Rating: 3");
    EXPECT_EQ(eqp.Label1.text, "A knight's blade.");
    EXPECT_EQ(level_->labels.weapon, "W: Long Sword");

    eqp.List2[0]->select(0);  // "None"
    EXPECT_EQ(character.items[SLOT_ARMOUR_1].value, 0);
    EXPECT_EQ(eqp.Label2.text, "Defense Rating: 1");
    EXPECT_EQ(eqp.Label3[0]->text, "Nothing.");
    // Each change plays the chosen item's sound: armour.wav for the sword, then item 0's a.wav for
    // None.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"armour.wav", "a.wav"}));

    click(eqp, eqp.Command1);
    EXPECT_EQ(navigator.find(screen_ids::eqp), nullptr);
    expectBackInTheLevel();
}

class ShopScreen : public InventoryScreens {};

TEST_F(ShopScreen, ShowsTheShopkeeperAndSellsOnePerClick) {
    // 16 jades buy exactly two healing potions at 8 each.
    character.items[REC_JADES].value = 16;
    Shp& shp = openOverLevel<Shp>(screen_ids::shp, std::string("village.shp"));
    EXPECT_EQ(shp.Image1.picture, FOLDER + "portraits/merchant.bmp");
    EXPECT_EQ(shp.Label1.text, "Fine wares.");
    EXPECT_EQ(texts(shp.List1),
              (std::vector<std::string>{"Healing Potion: 8", "Long Sword: 80", "Healing Potion: 8"}));
    EXPECT_EQ(shp.Label2.text, "You have 16 jades");

    // Entry 2 is the second Healing Potion entry; a purchase opens a popup that disables the shop
    // until its Command1 is clicked.
    shp.List1.select(2);
    EXPECT_EQ(shp.Label3.text, "Restores a little health.");
    click(shp, shp.Command2);
    EXPECT_EQ(popupText(), "Bought Healing Potion");
    EXPECT_FALSE(shp.enabled);  // the popup holds the shop
    click(*navigator.find(screen_ids::pop), *navigator.find(screen_ids::pop)->find("Command1"));
    EXPECT_TRUE(shp.enabled);
    click(shp, shp.Command2);
    EXPECT_EQ(character.items[19].value, 2);
    EXPECT_EQ(character.items[REC_JADES].value, 0);  // exactly the price left nothing
    // 16 - 8 - 8 = 0; the jades label is read after ten turns, so the timers and ticks have run.
    runTurns(10);
    EXPECT_EQ(shp.Label2.text, "You have 0 jades");

    click(*navigator.find(screen_ids::pop), *navigator.find(screen_ids::pop)->find("Command1"));
    shp.List1.select(1);
    click(shp, shp.Command2);
    // The long sword costs 80 against 0 jades, which gives a refusal popup and no item.
    EXPECT_EQ(popupText(), "You don't have enough money.");
    EXPECT_EQ(character.items[43].value, 0);
    // Each buy plays a click then money, each popup close a click, and the refused buy only a
    // click.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"click.wav", "money.wav", "click.wav", "click.wav",
                                                        "money.wav", "click.wav", "click.wav"}));
    click(*navigator.find(screen_ids::pop), *navigator.find(screen_ids::pop)->find("Command1"));
    click(shp, shp.Command1);
    EXPECT_EQ(navigator.find(screen_ids::shp), nullptr);
    expectBackInTheLevel();
}

TEST_F(ShopScreen, ABrokenShopStillOpensEmptyAndNamesTheFile) {
    struct Case {
        const char* node;
        const char* named;
        int goods;
    };
    for (Case k : {Case{"absent.shp", "absent.shp", 0}, Case{"short.shp", "short.shp, line 5", 0},
                   Case{"noportrait.shp", "nobody.bmp", 1}, Case{"..\\shops\\village.shp", "village.shp", 0}}) {
        Shp& shp = openOverLevel<Shp>(screen_ids::shp, std::string(k.node));
        EXPECT_NE(shp.Label1.text.find(k.named), std::string::npos) << shp.Label1.text;
        EXPECT_EQ(shp.List1.count(), k.goods) << k.node;
        if (k.goods == 0) {
            // With no goods, buying opens no popup.
            click(shp, shp.Command2);
            EXPECT_EQ(navigator.find(screen_ids::pop), nullptr);
        }
        ui::RecordingPainter painter;
        screens.draw(painter);
        // Closing and collecting each shop lets the next case open a fresh one.
        navigator.close(shp);
        screens.collectUnloaded();
    }
}

}  // namespace
}  // namespace tv
