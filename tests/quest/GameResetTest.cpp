/*
 * Checks that the two resets return every part of a running game to its starting values. The
 * fixture dirties the character, quest, level and session state, runs a reset over them, and
 * expectFreshGame checks the results. ResetToTitle also clears actionsDisabled and
 * multiplayerActive, while ResetGameState leaves them as they are. A missing item catalogue comes
 * back as a problem, while the other fields are still reset.
 */
#include <gtest/gtest.h>

#include "quest/GameReset.h"

namespace tv {
namespace {

// Set at build time; the path ends in a slash, as the expected lvl/ folder below shows.
const std::string kMainContent = TV_MAIN_CONTENT;  // holds items.dat and tvc.dat

class GameResetTest : public ::testing::Test {
protected:
    // Every value set here differs from what a fresh game holds, so each check in expectFreshGame
    // shows the reset actually changed it.
    GameResetTest() {
        settings.dataFolder = kMainContent;
        settings.folders.gameFolder = "/quests/custom.qst";
        settings.folders.levelFolder = "/quests/lvl/";
        character.defenceRating = 9;
        character.characterName = "Aldo";
        character.weaponCharge = 4;
        character.selectedSpell = 123;
        character.items[150].value = 3;
        character.items[150].name = "Quest flag";
        character.items[ITEM_NONE].name = "Sword";
        quest.resumingSave = true;
        quest.levelLoaded = true;
        level.playerDead = true;
        level.deathCount = 12;
        level.actionsDisabled = true;
        session.multiplayerActive = true;
    }
    // The resets work on these members themselves, as the checks after each call show.
    GameResetParts parts() { return {settings, character, quest, level, session}; }

    void expectFreshGame(const std::vector<std::string>& problems) {
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(character.defenceRating, 0);
        EXPECT_EQ(character.characterName, "");
        EXPECT_EQ(character.weaponCharge, 30);
        EXPECT_EQ(character.selectedSpell, -1);
        EXPECT_EQ(character.items[ITEM_NONE].name, "None");
        EXPECT_EQ(character.items[ITEM_NONE].sound, "a.wav");
        // REC_HP's name and value come only from the catalogue in the data folder.
        EXPECT_EQ(character.items[REC_HP].name, "HP");  // the catalogue read again
        EXPECT_EQ(character.items[REC_HP].value, 100);
        EXPECT_EQ(character.items[150].value, 0);
        EXPECT_EQ(character.items[150].name, "");
        // Both folders are derived from the data folder and replace the custom quest's paths.
        EXPECT_EQ(settings.folders.gameFolder, kMainContent);
        EXPECT_EQ(settings.folders.levelFolder, kMainContent + "lvl/");
        EXPECT_FALSE(quest.resumingSave);
        EXPECT_FALSE(quest.levelLoaded);
        EXPECT_FALSE(level.playerDead);
        EXPECT_EQ(level.deathCount, 0);
    }

    Settings settings;
    CharacterState character;
    QuestRunnerState quest;
    LevelRuntimeState level;
    SessionState session;
};

TEST_F(GameResetTest, ResetToTitleStartsAFreshGameAndFreesActions) {
    expectFreshGame(ResetToTitle(parts()));
    EXPECT_FALSE(level.actionsDisabled);
    EXPECT_FALSE(session.multiplayerActive);
}

TEST_F(GameResetTest, ResetGameStateLeavesActionsAsTheyAre) {
    expectFreshGame(ResetGameState(parts()));
    EXPECT_TRUE(level.actionsDisabled);
    EXPECT_TRUE(session.multiplayerActive);
}

TEST_F(GameResetTest, MissingCatalogueIsReportedAndTheRestStillReset) {
    settings.dataFolder = "/nowhere/";
    std::vector<std::string> problems = ResetToTitle(parts());
    ASSERT_FALSE(problems.empty());
    // The problem names the catalogue path built from the data folder. Without the catalogue,
    // REC_HP stays unnamed, but the character and the folders are still reset.
    EXPECT_NE(problems[0].find("/nowhere/items.dat"), std::string::npos) << problems[0];
    EXPECT_EQ(character.items[REC_HP].name, "");
    EXPECT_EQ(character.characterName, "");
    EXPECT_EQ(settings.folders.levelFolder, "/nowhere/lvl/");
}

}  // namespace
}  // namespace tv
