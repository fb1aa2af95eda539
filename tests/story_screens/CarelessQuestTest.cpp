// Quests with faults their authors did not see: the game goes on, says what is wrong, and
// leaves the player a way on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "StoryDriver.h"
#include "ui/Input.h"

namespace tv::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CarelessQuest : public ::testing::Test {
protected:
    // The fixture's first level with its one location trigger, which leads to the second
    // level, leading to `target` instead and covering the whole level.
    void triggerEverywhereLeadingTo(const std::string& target) {
        const fs::path level = d.folder / "lvl" / "first.lvl";
        std::string text = ReadText(level);
        const std::string trigger = "\"second.lvl\"\r\n100\r\n10\r\n0\r\n20\r\n";
        const std::size_t at = text.find(trigger);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, trigger.size(), "\"" + target + "\"\r\n0\r\n0\r\n0\r\n100000\r\n");
        std::ofstream(level, std::ios::binary) << text;
    }

    StoryDriver d;
};

// The runner starts nothing for such a target; firing it would pause the engine for good.
class TriggerLeadingNowhere : public CarelessQuest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TriggerLeadingNowhere, LeavesTheLevelRunning) {
    triggerEverywhereLeadingTo(GetParam());
    d.startNewGame();
    d.turns(20, 50);
    EXPECT_FALSE(d.levelEngine().paused());
    EXPECT_FALSE(d.quest.paused);
    EXPECT_EQ(d.quest.currentNode, "first.lvl");
    EXPECT_EQ(d.top(), d.gameScreen());
}

INSTANTIATE_TEST_SUITE_P(Targets, TriggerLeadingNowhere, ::testing::Values("", "nowhere", "second.LVL"));

// Escape ends a cutscene as if it had played: its variables change, its waits are over and
// its hand-over happens.
TEST_F(CarelessQuest, EscapeRunsTheRestOfACutsceneAtOnce) {
    d.startNewGame();
    d.write("cut/long.cut", {Q("Long"), "#TRUE#", Q("SETVAR"), "141", "1", Q("WAIT"), "3e38", Q("SETVAR"), "142",
                             "2", Q("LOADFILE"), Q("second.lvl"), "0", "0", "0", "0", Q("END")});
    d.runNode("long.cut");
    d.turns(5, 25);
    ASSERT_TRUE(d.level.cutsceneActive);
    EXPECT_EQ(d.value(142), 0);
    d.pressKey(ui::keys::Escape);
    d.turns(3, 25);
    EXPECT_EQ(d.value(141), 1);
    EXPECT_EQ(d.value(142), 2);
    EXPECT_EQ(d.quest.currentNode, "second.lvl");
    EXPECT_FALSE(d.level.cutsceneActive);
    EXPECT_TRUE(d.levelEngine().KeyboardEnabled());
}

// Scripts that hand over to each other forever keep the frames coming, and Escape ends them.
TEST_F(CarelessQuest, ScriptsHandingOverInACycleNeitherFreezeNorTrapThePlayer) {
    d.startNewGame();
    d.write("cut/a.cut", {Q("A"), "#FALSE#", Q("INCREMENTVAR"), "141", "1", Q("LOADFILE"), Q("b.cut"), "0", "0", "0",
                          "0", Q("END")});
    d.write("cut/b.cut", {Q("B"), "#FALSE#", Q("LOADFILE"), Q("a.cut"), "0", "0", "0", "0", Q("END")});
    d.runNode("a.cut");
    d.turns(10, 25);
    EXPECT_TRUE(d.level.cutsceneActive);
    EXPECT_GT(d.value(141), 10) << "the scripts run on, frame after frame";
    d.pressKey(ui::keys::Escape);
    d.turn(25);
    EXPECT_FALSE(d.level.cutsceneActive);
    EXPECT_TRUE(d.levelEngine().KeyboardEnabled());
    EXPECT_EQ(d.top(), d.gameScreen());
}

// Presses anywhere on the game screen's picture hold the mouse keys (attack and cast by
// default), as presses in the 3D view do.
TEST_F(CarelessQuest, MouseButtonsPressedOnTheGameScreensPictureAreHeld) {
    d.startNewGame();
    using K = ui::InputEvent::Kind;
    for (ui::Point at : {ui::Point{4, 4}, ui::Point{600, 20}, ui::Point{20, 470}}) {
        d.mouseAt(at, K::MouseDown);
        EXPECT_TRUE(d.level.leftHeld) << at.x << "," << at.y;
        d.mouseAt(at, K::MouseUp);
        EXPECT_FALSE(d.level.leftHeld);
        d.mouseAt(at, K::MouseDown, ui::MouseButton::Right);
        EXPECT_TRUE(d.level.rightHeld);
        d.mouseAt(at, K::MouseUp, ui::MouseButton::Right);
        EXPECT_FALSE(d.level.rightHeld);
    }
}

}  // namespace
}  // namespace tv::testing
