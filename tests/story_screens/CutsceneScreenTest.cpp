// Cut scripts played by the game screen: started as a quest node on the loaded level,
// driven by the engine's frames, handing control back at the end or to the next script.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoryDriver.h"

namespace tv::testing {
namespace {

bool Drew(const FakeEngine3D& engine, const std::string& text) {
    // True when any text the fake engine drew so far equals the given text exactly.
    const auto& drawn = engine.drawnText();
    return std::any_of(drawn.begin(), drawn.end(), [&](const auto& t) { return t.text == text; });
}

class CutsceneScreen : public ::testing::Test {
protected:
    // Each test starts with a new game, so a level is loaded for the scripts to play on.
    void SetUp() override { d.startNewGame(); }

    // Turns until the cutscene has ended (or a limit is reached); true when it ended.
    bool playToTheEnd(int limit = 200) {
        // Each turn is 25 ms; the default limit of 200 allows 5000 ms, and false means the
        // cutscene was still running.
        for (int i = 0; i < limit && d.level.cutsceneActive; ++i) d.turn(25);
        return !d.level.cutsceneActive;
    }

    StoryDriver d;
};

TEST_F(CutsceneScreen, PlaysOnTheLevelWithItsCaptionThenGivesThePlayerBackTheKeys) {
    // A script is its title, a flag and then commands with their arguments up to END.
    d.write("cut/intro.cut", {Q("Intro"), "#TRUE#", Q("DISPLAYTEXT"), "255", Q("Three nights now."),
                              Q("SETVAR"), "141", "3", Q("WAIT"), "40", Q("END")});
    d.runNode("intro.cut");
    // While it plays, actions and the keyboard are off but neither the quest nor the engine
    // pauses, and the game screen stays on top.
    EXPECT_TRUE(d.level.cutsceneActive);
    EXPECT_TRUE(d.level.actionsDisabled);
    EXPECT_FALSE(d.quest.paused);
    EXPECT_FALSE(d.levelEngine().paused());
    EXPECT_FALSE(d.levelEngine().KeyboardEnabled());
    EXPECT_EQ(d.top(), d.gameScreen());

    d.turns(3, 25);
    EXPECT_TRUE(Drew(d.levelEngine(), "Three nights now.")) << "the caption is the overlay's while it plays";
    EXPECT_EQ(d.value(141), 3);
    ASSERT_TRUE(playToTheEnd());
    EXPECT_FALSE(d.level.actionsDisabled);
    EXPECT_TRUE(d.levelEngine().KeyboardEnabled());
    EXPECT_TRUE(d.levelEngine().mouseEnabled());
    d.turn(25);
    // One turn after the end the caption is no longer drawn.
    EXPECT_FALSE(Drew(d.levelEngine(), "Three nights now.")) << "the figures come back, not the caption";
}

TEST_F(CutsceneScreen, LoadFileChainsToTheNextScriptWhichStartsAtItsFirstCommand) {
    // The SETVAR 141 99 after LOADFILE must never run; two.cut starts in the same turn, so 141
    // stays 1 and 142 is already 2.
    d.write("cut/one.cut", {Q("One"), "#FALSE#", Q("SETVAR"), "141", "1", Q("LOADFILE"), Q("two.cut"), "0", "0", "0",
                            "0", Q("SETVAR"), "141", "99", Q("END")});
    d.write("cut/two.cut", {Q("Two"), "#FALSE#", Q("SETVAR"), "142", "2", Q("WAIT"), "10", Q("END")});
    d.runNode("one.cut");
    d.turn(25);
    EXPECT_EQ(d.value(141), 1) << "the first script's command after LOADFILE never runs";
    EXPECT_EQ(d.value(142), 2);
    EXPECT_EQ(d.game.cutscene.scriptFile, "two.cut");
    ASSERT_TRUE(playToTheEnd());
    EXPECT_EQ(d.value(141), 1);
    EXPECT_TRUE(d.levelEngine().KeyboardEnabled());
}

TEST_F(CutsceneScreen, LoadFileToALevelLeavesTheCutsceneForTheNextLevel) {
    // LOADFILE naming a level makes that level the quest's current node and ends the cutscene.
    d.write("cut/exit.cut", {Q("Exit"), "#TRUE#", Q("LOADFILE"), Q("second.lvl"), "0", "0", "0", "0", Q("END")});
    d.runNode("exit.cut");
    d.turns(4, 25);
    EXPECT_EQ(d.quest.currentNode, "second.lvl");
    EXPECT_FALSE(d.level.cutsceneActive);
    EXPECT_TRUE(d.levelEngine().KeyboardEnabled());
}

// A script that cannot be played names its file and line; the player keeps the level.
struct BrokenScript {
    const char* name;
    std::vector<std::string> values;  // empty: the file is missing
};

class BrokenCutScript : public CutsceneScreen, public ::testing::WithParamInterface<BrokenScript> {};

TEST_P(BrokenCutScript, EndsTheCutsceneAndThePopupNamesTheFile) {
    // The Missing case writes no file at all.
    if (!GetParam().values.empty()) d.write("cut/broken.cut", GetParam().values);
    d.runNode("broken.cut");
    EXPECT_NE(d.popupText().find("broken.cut"), std::string::npos) << d.popupText();
    EXPECT_FALSE(d.level.cutsceneActive);
    EXPECT_FALSE(d.level.actionsDisabled);
    EXPECT_FALSE(d.quest.paused);
    EXPECT_FALSE(d.levelEngine().paused());
    EXPECT_TRUE(d.levelEngine().KeyboardEnabled());
    // Closing the error popup leaves the game screen on top with the level still open.
    d.click(screen_ids::pop, "Command1");
    d.turn();
    EXPECT_EQ(d.top(), d.gameScreen());
    EXPECT_TRUE(d.isOpen(screen_ids::Form3));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BrokenCutScript,
    ::testing::Values(BrokenScript{"Missing", {}},
                      BrokenScript{"EndsBeforeEnd", {Q("Cut"), "#FALSE#", Q("WAIT"), "10"}},
                      BrokenScript{"TextForANumber", {Q("Cut"), "#FALSE#", Q("WAIT"), Q("ten"), Q("END")}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv::testing
