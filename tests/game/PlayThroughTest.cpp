// The game played headless through its real screens: title, main quest, creation, two
// levels, a kill, a level-up, saving, leaving, loading, dying and the game-over screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "character/screens/Cc.h"
#include "character/LevelUp.h"
#include "quest/screens/ScreenQuestScreens.h"

namespace tv::testing {
namespace {

namespace fs = std::filesystem;

constexpr int VK_UP = 38, VK_DOWN = 40;

bool SameRect(const ui::Rect& a, const ui::Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

class PlayThrough : public ::testing::Test {
protected:
    GameDriver d{GAME_FIXTURE};

    Single value(int record) const { return d.character.items[static_cast<std::size_t>(record)].value; }

    // Title, main quest, new game, a name, confirm: the first level, loaded.
    void startNewGame(const std::string& name) {
        d.startToTitle();
        ASSERT_TRUE(d.isOpen(screen_ids::strt));
        d.click(screen_ids::strt, "Command3");
        ASSERT_TRUE(d.isOpen(screen_ids::mnc)) << d.popupText();
        d.click(screen_ids::mnc, "Command1");
        ASSERT_TRUE(d.isOpen(screen_ids::cc)) << d.popupText();
        d.turns(3);  // the preview's Ready
        d.click(screen_ids::cc, "Text1");
        d.type(name);
        d.click(screen_ids::cc, "Command3");
        d.turns(3);  // the level's Ready
    }

    // A new game whose character knows two spells (records 123 and 125), the list showing them.
    Form3* levelKnowingTwoSpells() {
        startNewGame("Alda");
        Form3* level = d.gameScreen();
        if (!level) return nullptr;
        for (int record = FIRST_SPELL; record <= LAST_SPELL; ++record) d.character.items[record].value = 0;
        d.character.items[123].value = 1;
        d.character.items[125].value = 1;
        return level;
    }

    // Turns with a key held until `done` or `limit` turns.
    template <class Done>
    bool holdKeyUntil(int key, Done done, int limit = 400) {
        d.holdKey(key, true);
        for (int i = 0; i < limit && !done(); ++i) d.turn(50);
        d.holdKey(key, false);
        return done();
    }

    std::string saveFile() const { return (d.folder / "saves" / "proving.tvs").string(); }
    void answerDialogWith(const std::string& path) {
        d.dialogs.answer = ui::FileChoice{path, fs::path(path).filename().string()};
    }
};

TEST_F(PlayThrough, FromTheTitleThroughTwoLevelsAKillALevelUpASaveALoadAndDeathBackToTheTitle) {
    // Creation refuses an empty name, then takes one.
    d.startToTitle();
    d.click(screen_ids::strt, "Command3");
    d.click(screen_ids::mnc, "Command1");
    d.turns(3);
    ASSERT_EQ(d.views.rects.size(), 1u) << d.popupText();
    EXPECT_TRUE(SameRect(d.views.rects[0], {337, 124, 197, 231}));
    const fs::path classPicture = d.screens.find<Cc>(screen_ids::cc)->Image1.picture;
    EXPECT_EQ(classPicture.lexically_normal(), (d.folder / "mnu" / "classw.bmp").lexically_normal()) << classPicture;
    d.click(screen_ids::cc, "Command3");
    EXPECT_EQ(d.popupText(), "You must enter a Character Name");
    d.click(screen_ids::pop, "Command1");
    d.turn();
    d.click(screen_ids::cc, "Text1");
    d.type("Alda");
    d.click(screen_ids::cc, "Command3");
    d.turns(3);

    // The first level, in the game screen's view.
    ASSERT_NE(d.gameScreen(), nullptr) << d.popupText();
    EXPECT_TRUE(SameRect(d.views.rects.back(), {126, 28, 379, 287}));
    EXPECT_EQ(d.quest.currentNode, "first.lvl");
    EXPECT_TRUE(d.quest.levelLoaded);
    EXPECT_EQ(d.gameScreen()->Label1.text, "Alda's Stats:");
    EXPECT_FALSE(d.screens.find(screen_ids::strt)->visible);

    // Walking forward into the exit leads to the second level.
    ASSERT_TRUE(holdKeyUntil(VK_UP, [&] { return d.quest.currentNode == "second.lvl"; }));
    d.turns(30, 50);  // its Ready and the warm-up
    ASSERT_TRUE(d.quest.levelLoaded);
    ASSERT_EQ(d.quest.level.enemies.size(), 2u);

    // The rat ahead: a few steps, the weapon recharged, one blow.
    holdKeyUntil(VK_UP, [&] { return d.levelEngine().camera().position.x >= 6; });
    d.turns(60, 50);
    const Single xp = value(REC_XP), jades = value(REC_JADES);
    d.levelEngine().pressMouse(1);
    d.turn(50);
    d.levelEngine().releaseMouse(1);
    d.turns(5, 50);
    EXPECT_FALSE(d.quest.level.enemies[0].present) << d.gameScreen()->text1.text;
    EXPECT_EQ(value(REC_XP), xp + 3000);
    EXPECT_EQ(value(REC_JADES), jades + 5);  // Int((6 - 5) x r + 5)
    EXPECT_NE(d.gameScreen()->text1.text.find("Rat"), std::string::npos);

    // The level-up button shows; its screen takes the level and one choice.
    ASSERT_TRUE(d.gameScreen()->Command1.visible);
    const Single maxHp = value(REC_MAX_HP), level = value(REC_LEVEL);
    d.click(screen_ids::Form3, "Command1");
    ASSERT_TRUE(d.isOpen(screen_ids::lvl));
    EXPECT_TRUE(d.quest.paused);
    EXPECT_EQ(value(REC_LEVEL), level + 1);
    d.click(screen_ids::lvl, "Command1");
    d.turn();
    EXPECT_FALSE(d.isOpen(screen_ids::lvl));
    EXPECT_EQ(value(REC_MAX_HP), maxHp + 5);
    EXPECT_FALSE(d.quest.paused);
    EXPECT_EQ(d.top(), d.gameScreen());

    // Save from the game menu, then leave to the title.
    const engine3d::Vec3 savedAt = d.levelEngine().camera().position;
    d.click(screen_ids::Form3, "Image3");
    ASSERT_TRUE(d.isOpen(screen_ids::mnu));
    answerDialogWith(saveFile());
    d.click(screen_ids::mnu, "Command3");
    EXPECT_TRUE(d.dialogs.last.save);
    ASSERT_TRUE(fs::exists(saveFile())) << d.popupText();
    d.click(screen_ids::mnu, "Command2");
    d.turn();
    EXPECT_EQ(d.gameScreen(), nullptr);
    EXPECT_FALSE(d.isOpen(screen_ids::mnu));
    EXPECT_TRUE(d.screens.find(screen_ids::strt)->visible);
    EXPECT_EQ(d.top(), d.screens.find(screen_ids::strt));

    // Load: the same level, the same place, the rat still dead.
    d.click(screen_ids::strt, "Command3");
    d.click(screen_ids::mnc, "Command2");
    d.turns(3);
    ASSERT_NE(d.gameScreen(), nullptr) << d.popupText();
    EXPECT_EQ(d.quest.currentNode, "second.lvl");
    EXPECT_EQ(d.character.characterName, "Alda");
    EXPECT_NEAR(d.levelEngine().camera().position.x, savedAt.x, 0.01);
    EXPECT_NEAR(d.levelEngine().camera().position.z, savedAt.z, 0.01);
    ASSERT_EQ(d.quest.level.enemies.size(), 2u);
    EXPECT_FALSE(d.quest.level.enemies[0].present);
    EXPECT_EQ(d.levelEngine().actorCount(), 1);  // the wraith only
    EXPECT_EQ(value(REC_LEVEL), level + 1);

    // Walking back to the wraith is death; the game-over screen leads to the title.
    d.turns(20, 50);
    ASSERT_TRUE(holdKeyUntil(VK_DOWN, [&] { return d.level.playerDead; }));
    d.turns(40, 50);
    ASSERT_TRUE(d.isOpen(screen_ids::go));
    EXPECT_EQ(d.gameScreen(), nullptr);
    d.click(screen_ids::go, "Command1");
    d.turn();
    EXPECT_FALSE(d.isOpen(screen_ids::go));
    EXPECT_TRUE(d.screens.find(screen_ids::strt)->visible);
    EXPECT_EQ(d.top(), d.screens.find(screen_ids::strt));
}

TEST_F(PlayThrough, ALevelThatCannotBeReadReturnsToTheTitleNamingFileAndLine) {
    fs::resize_file(d.folder / "lvl" / "first.lvl", 40);
    startNewGame("Alda");
    EXPECT_EQ(d.gameScreen(), nullptr);
    EXPECT_TRUE(d.screens.find(screen_ids::strt)->visible);
    EXPECT_NE(d.popupText().find("first.lvl"), std::string::npos) << d.popupText();
    EXPECT_NE(d.popupText().find("line"), std::string::npos) << d.popupText();
}

TEST_F(PlayThrough, ASaveThatCannotBeWrittenSaysSoAndTheGameGoesOn) {
    startNewGame("Alda");
    ASSERT_NE(d.gameScreen(), nullptr);
    d.click(screen_ids::Form3, "Image3");
    answerDialogWith((d.folder / "no such folder" / "x.tvs").string());
    d.click(screen_ids::mnu, "Command3");
    EXPECT_FALSE(d.popupText().empty());
    d.click(screen_ids::pop, "Command1");
    d.turn();
    d.click(screen_ids::mnu, "Command1");
    d.turn();
    EXPECT_FALSE(d.quest.paused);
    EXPECT_EQ(d.top(), d.gameScreen());
}

TEST_F(PlayThrough, NodesWithoutTheirScreensYetAreNamedAndTheLevelGoesOn) {
    startNewGame("Alda");
    ASSERT_NE(d.gameScreen(), nullptr);
    d.gameScreen()->runtime().context().nodes.RunQuestNode("smith.dlg", 0, 0, 0, 0);
    EXPECT_EQ(d.popupText(), NodeWithoutScreenMessage("dialog", "smith.dlg"));
    EXPECT_FALSE(d.quest.paused);
    d.click(screen_ids::pop, "Command1");
    d.turn();
    EXPECT_EQ(d.top(), d.gameScreen()) << "the popup hands the keyboard back to the game";
    EXPECT_TRUE(d.isOpen(screen_ids::Form3));
}

// The first click on the spell list after a level starts selects the spell clicked; arrow
// keys move nothing; the click after them selects too.
TEST_F(PlayThrough, OneClickSelectsASpellAndKeysDoNot) {
    Form3* level = levelKnowingTwoSpells();
    ASSERT_NE(level, nullptr);
    d.character.selectedSpell = 1;
    level->spellsChanged();
    const ui::Point firstLine{level->List1.rect.x + 10, level->List1.rect.y + 3};
    d.clickAt(firstLine);
    EXPECT_EQ(d.character.selectedSpell, 0);
    EXPECT_EQ(level->List1.selectedIndex(), 0);

    d.pressKey(ui::keys::Down);
    EXPECT_EQ(d.character.selectedSpell, 0);
    EXPECT_EQ(level->List1.selectedIndex(), 0) << "the line shown selected is the spell a cast uses";
    d.clickAt({firstLine.x, firstLine.y});  // the same line: still a click of the player's
    EXPECT_EQ(d.character.selectedSpell, 0);
}

// A new mage has no spell chosen: his first click chooses one; a key that moves nothing in
// the list (a turn) leaves his next click his own.
TEST_F(PlayThrough, WithNoSpellChosenOneClickChoosesAndTurnKeysKeepTheNextClick) {
    Form3* level = levelKnowingTwoSpells();
    ASSERT_NE(level, nullptr);
    d.character.selectedSpell = -1;
    d.level.listGuard = true;  // as a level's start leaves it
    level->spellsChanged();
    const ui::Point firstLine{level->List1.rect.x + 10, level->List1.rect.y + 3};
    d.clickAt(firstLine);
    EXPECT_EQ(d.character.selectedSpell, 0);

    d.pressKey(ui::keys::Right);
    d.clickAt({firstLine.x, firstLine.y + level->List1.lineHeight()});
    EXPECT_EQ(d.character.selectedSpell, 1);
    EXPECT_EQ(level->List1.selectedIndex(), 1);
}

TEST_F(PlayThrough, ABookReadOverTheLevelRefillsTheSpellListAndTheSelectedSpellStaysSelected) {
    Form3* level = levelKnowingTwoSpells();
    ASSERT_NE(level, nullptr);
    const auto names = [&] {
        std::vector<std::string> lines;
        for (int i = 0; i < level->List1.count(); ++i) lines.push_back(level->List1.item(i).text);
        return lines;
    };
    level->spellsChanged();
    d.character.selectedSpell = 1;  // the second line: record 125
    level->spellsChanged();
    EXPECT_EQ(level->List1.selectedIndex(), 1);

    d.character.items[124].value = 1;  // read: it lists between the two
    level->spellsChanged();
    EXPECT_EQ(names(), (std::vector<std::string>{d.character.items[123].name, d.character.items[124].name,
                                                 d.character.items[125].name}));
    EXPECT_EQ(d.character.selectedSpell, 2);
    EXPECT_EQ(level->List1.selectedIndex(), 2) << "the line shown selected is the spell a cast uses";
}

// The shipped main quest: a new game reaches its first level.
TEST(ShippedMainQuest, ANewGameReachesTheFirstLevel) {
    ASSERT_TRUE(fs::exists(fs::path(SHIPPED_GAME_FOLDER) / "lvl"))
        << "the main quest's levels are missing from " << SHIPPED_GAME_FOLDER;
    GameDriver d{SHIPPED_GAME_FOLDER};
    d.startToTitle();
    d.click(screen_ids::strt, "Command3");
    d.click(screen_ids::mnc, "Command1");
    d.turns(3);
    d.click(screen_ids::cc, "Text1");
    d.type("Alda");
    d.click(screen_ids::cc, "Command3");
    d.turns(30, 50);
    ASSERT_NE(d.gameScreen(), nullptr) << d.popupText();
    EXPECT_TRUE(d.quest.levelLoaded);
    EXPECT_EQ(d.quest.currentNode, "village.lvl");
    EXPECT_GT(d.levelEngine().actorCount(), 0);
}

}  // namespace
}  // namespace tv::testing
