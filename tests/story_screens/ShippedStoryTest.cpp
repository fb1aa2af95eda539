// The shipped main quest's story, played headless: the opening cutscene of a new game, the
// elder's dialog, the chapter scroll into the forest, the closing scroll to "Quest
// Complete!" with the character exported, and that character imported by a new game.
#include <gtest/gtest.h>

#include "StoryDriver.h"

namespace tv::testing {
namespace {

namespace fs = std::filesystem;

constexpr int ELDER_ANSWER = 133;  // the record the elder's first answer counts in

TEST(ShippedStory, FromTheOpeningCutsceneToQuestCompleteAndTheCharacterIntoANewGame) {
    ASSERT_TRUE(fs::exists(fs::path(SHIPPED_GAME_FOLDER) / "lvl") && fs::exists(fs::path(SHIPPED_GAME_FOLDER) / "cut"))
        << "the main quest's levels and cut scripts are missing from " << SHIPPED_GAME_FOLDER;
    StoryDriver d{SHIPPED_GAME_FOLDER};
    d.settings.options[OPT_STORY_MUSIC] = true;
    d.startNewGame("Alda");
    ASSERT_EQ(d.quest.currentNode, "village.lvl");

    // The start lies in the opening's trigger: the cutscene plays, then the player moves.
    d.turns(3, 25);
    ASSERT_TRUE(d.level.cutsceneActive) << d.popupText();
    for (int i = 0; i < 8000 && d.level.cutsceneActive; ++i) d.turn(25);
    ASSERT_FALSE(d.level.cutsceneActive) << "the opening ends";
    EXPECT_TRUE(d.levelEngine().KeyboardEnabled());
    EXPECT_TRUE(d.popupText().empty()) << d.popupText();

    // The elder: asking about the barrow leads on to his next words; taking the task counts.
    const Single answered = d.value(ELDER_ANSWER);
    d.runNode("elder.dlg");
    ASSERT_NE(d.dialog(), nullptr) << d.popupText();
    EXPECT_NE(d.dialog()->Label1.text.find("Alda"), std::string::npos);
    d.click(screen_ids::frd, "Label3");
    d.turn();
    ASSERT_NE(d.dialog(), nullptr) << d.popupText();
    EXPECT_NE(d.dialog()->Label1.text.find("champion"), std::string::npos);
    d.click(screen_ids::frd, "Label2");
    d.turn();
    EXPECT_EQ(d.dialog(), nullptr);
    EXPECT_GT(d.value(ELDER_ANSWER), answered);
    EXPECT_EQ(d.top(), d.gameScreen()) << d.popupText();
    EXPECT_FALSE(d.quest.paused);

    // The chapter scroll over the story video, then the forest.
    d.runNode("chapter1.scr");
    ASSERT_NE(d.scroll(), nullptr) << d.popupText();
    ASSERT_NE(d.videos.last, nullptr);
    EXPECT_TRUE(d.videos.last->playing);
    d.videos.last->finished = true;
    d.turns(5, 58);
    EXPECT_LT(d.scroll()->picScroolContainer.textTop, 388);
    d.click(screen_ids::scr, "Command1");
    d.turns(3);
    EXPECT_EQ(d.quest.currentNode, "forest.lvl");

    // The closing scroll ends the quest; the character is exported there.
    d.runNode("end1.scr");
    ASSERT_NE(d.scroll(), nullptr) << d.popupText();
    d.click(screen_ids::scr, "Command1");
    d.turn();
    ASSERT_TRUE(d.isOpen(screen_ids::frw));
    const fs::path file = d.folder / "alda.chr";
    d.answerFileDialog(file);
    d.click(screen_ids::frw, "Command1");
    d.turn();
    ASSERT_TRUE(fs::exists(file));
    const Single level = d.value(REC_LEVEL), xp = d.value(REC_XP);
    const std::string model = d.character.classModel;

    // A new game takes the character in.
    d.click(screen_ids::strt, "Command3");
    d.click(screen_ids::mnc, "Command1");
    ASSERT_TRUE(d.isOpen(screen_ids::cc)) << d.popupText();
    d.turns(3);
    d.click(screen_ids::cc, "Command2");
    d.turns(3);
    ASSERT_TRUE(d.quest.levelLoaded) << d.popupText();
    EXPECT_EQ(d.quest.currentNode, "village.lvl");
    EXPECT_EQ(d.character.characterName, "Alda");
    EXPECT_EQ(d.character.classModel, model);
    EXPECT_EQ(d.value(REC_LEVEL), level);
    EXPECT_EQ(d.value(REC_XP), xp);
}

}  // namespace
}  // namespace tv::testing
