// The dialog screen over the running level: the file's texts with the character's name,
// choices that change quest variables and lead back to the level or on to the next node.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoryDriver.h"

namespace tv::testing {
namespace {

// A dialog file: portrait, text, three choices, no sound or music, three next nodes, the
// variable changes (choice 2 adds 7 to record 140, choice 1 adds 1 to record 141), no
// enemy changes, the three starts.
std::vector<std::string> DialogFile(const std::string& text, const std::string& c1, const std::string& c2,
                                    const std::string& c3, const std::string& next1 = "",
                                    const std::string& next2 = "") {
    // Ten strings: portrait, text, the three choices, two empty ones for sound and music, and the
    // three next nodes.
    std::vector<std::string> v = {Q("elder.bmp"), Q(text), Q(c1), Q(c2), Q(c3), Q(""), Q(""), Q(next1), Q(next2), Q("")};
    // The variable row and the amount row below pair by position: choice 1 adds 1 to 141, choice 2
    // adds 7 to 140, choice 3 changes nothing.
    for (const char* n : {"141", "140", "0", "0", "0", "0", "0", "0", "0"}) v.push_back(n);  // var(k, j)
    for (const char* n : {"1", "7", "0", "0", "0", "0", "0", "0", "0"}) v.push_back(n);    // amount(k, j)
    v.push_back(Q("Enemy changes"));
    v.push_back(Q("ENDECHANGE"));
    // Twelve zeros for the three starts.
    for (int i = 0; i < 12; ++i) v.push_back("0");
    return v;
}

class DialogScreen : public ::testing::Test {
protected:
    // The character is named Alda, so each @ in the texts is expected to read Alda.
    void SetUp() override { d.startNewGame("Alda"); }
    StoryDriver d;
};

TEST_F(DialogScreen, ShowsTheDialogOverThePausedLevelWithTheCharactersName) {
    d.write("dlg/elder.dlg", DialogFile("@! Thank the Old Ones, @.", "I'll go, says @.", "", "Pay first."));
    d.runNode("elder.dlg");
    Frd* frd = d.dialog();
    ASSERT_NE(frd, nullptr) << d.popupText();
    EXPECT_EQ(frd->Label1.text, "Alda! Thank the Old Ones, Alda.");
    EXPECT_EQ(frd->Label2.text, "I'll go, says Alda.");
    EXPECT_EQ(frd->Label3.text, "");
    // Command1 is hidden here, where the choices have text, and shown in the OK test, where all
    // three are empty.
    EXPECT_FALSE(frd->Command1.visible);
    EXPECT_EQ(frd->Image1.picture, (d.folder / "portraits" / "elder.bmp").string());
    EXPECT_EQ(d.top(), frd);
    EXPECT_TRUE(d.quest.paused);
    EXPECT_FALSE(d.gameScreen()->enabled);
    // The quest pauses and the game screen is disabled, but the level engine keeps running.
    EXPECT_FALSE(d.levelEngine().paused()) << "the engine runs on under a dialog";

    // Label3 shows choice 2, which is empty here, so clicking it leaves the dialog open and record
    // 140 unchanged.
    d.click(screen_ids::frd, "Label3");  // the empty middle choice does nothing
    EXPECT_TRUE(d.isOpen(screen_ids::frd));
    EXPECT_EQ(d.value(140), 0);
}

TEST_F(DialogScreen, AChoiceWithoutANextNodeChangesItsVariableAndTheLevelPlaysOn) {
    d.write("dlg/elder.dlg", DialogFile("Go.", "Yes.", "Tell me more.", ""));
    d.runNode("elder.dlg");
    // Label3 is choice 2: it adds 7 to record 140 and has no next node, so the dialog closes onto
    // the running level.
    d.click(screen_ids::frd, "Label3");
    d.turn();
    EXPECT_FALSE(d.isOpen(screen_ids::frd));
    EXPECT_EQ(d.value(140), 7);
    EXPECT_EQ(d.value(141), 0) << "only the taken choice's changes are made";
    EXPECT_FALSE(d.quest.paused);
    EXPECT_TRUE(d.gameScreen()->enabled);
    EXPECT_EQ(d.top(), d.gameScreen());
}

TEST_F(DialogScreen, OkActsAsTheFirstChoiceAndRunsItsNode) {
    d.write("dlg/gate.dlg", DialogFile("The gate is open.", "", "", "", "second.lvl"));
    d.runNode("gate.dlg");
    ASSERT_NE(d.dialog(), nullptr);
    EXPECT_TRUE(d.dialog()->Command1.visible);
    // OK counts as choice 1: it adds 1 to record 141 and runs its next node, second.lvl.
    d.click(screen_ids::frd, "Command1");
    d.turns(3);
    EXPECT_FALSE(d.isOpen(screen_ids::frd));
    EXPECT_EQ(d.value(141), 1);
    EXPECT_EQ(d.quest.currentNode, "second.lvl");
    EXPECT_TRUE(d.quest.levelLoaded);
}

TEST_F(DialogScreen, AChoiceLeadingToAnotherDialogOpensItWithoutASecondClick) {
    d.write("dlg/one.dlg", DialogFile("First.", "On.", "", "", "two.dlg"));
    d.write("dlg/two.dlg", DialogFile("Second.", "Back.", "", ""));
    d.runNode("one.dlg");
    auto clicks = [&] {
        // Counts the click.wav plays, so the dialog opened by the choice can be shown to add no
        // click of its own.
        const std::vector<std::string> played = d.soundsPlayed();
        return std::count(played.begin(), played.end(), "click.wav");
    };
    const auto clicksBefore = clicks();
    d.click(screen_ids::frd, "Label2");
    d.turn();
    ASSERT_NE(d.dialog(), nullptr);
    EXPECT_EQ(d.dialog()->Label1.text, "Second.");
    EXPECT_EQ(clicks() - clicksBefore, 1) << "the choice's click only, not the opening one";
    d.click(screen_ids::frd, "Label2");
    d.turn();
    EXPECT_EQ(d.top(), d.gameScreen());
}

TEST_F(DialogScreen, ABrokenDialogFileIsNamedAndThePlayerIsBackInTheLevel) {
    // Only the portrait and the text are written, so reading stops early and the dialog never
    // opens.
    d.write("dlg/broken.dlg", {Q("elder.bmp"), Q("Half a dialog")});
    d.runNode("broken.dlg");
    EXPECT_FALSE(d.isOpen(screen_ids::frd));
    EXPECT_NE(d.popupText().find("broken.dlg"), std::string::npos) << d.popupText();
    EXPECT_FALSE(d.quest.paused);
    d.click(screen_ids::pop, "Command1");
    d.turn();
    EXPECT_EQ(d.top(), d.gameScreen());
}

}  // namespace
}  // namespace tv::testing
