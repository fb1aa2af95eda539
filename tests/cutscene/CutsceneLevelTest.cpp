/*
 * Checks a cutscene's course inside a running level on the fake engine. A location trigger names a
 * cut script, and the harness's frames let the level tick fire it and the cutscene player run its
 * commands. When it ends, keyboard, actions and the status figures come back. Broken scripts must
 * report their file and line and leave the level playable, and a two-player session must keep
 * being pumped. The quest runner must hand a cut node to a screen that loads it and unpauses the
 * engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CutsceneHarness.h"
#include "level/SessionSeam.h"
#include "quest/QuestRunner.h"

namespace tv::testing {
namespace {

// Folder of the broken cut script fixtures, taken from the CUTSCENE_FIXTURES macro; the error test
// points the node runner's cut folder at it.
const std::string kFixtures = CUTSCENE_FIXTURES;

// A location trigger around the player that holds while record 150 is 0.
TriggerRecord CutTrigger(const std::string& node) {
    TriggerRecord t;
    t.targetNode = node;
    t.radius = 1000;
    // The bell and intro scripts set record 150 to 1 with their first SETVAR, so the trigger stops
    // holding after one run; the first test checks this by counting node calls.
    t.variable = 150, t.test = 1, t.value = 0;
    return t;
}

// Counts texts equal to the whole string, unlike Find, which matches a prefix.
int Count(const std::vector<FakeEngine3D::Text>& drawn, const std::string& text) {
    return static_cast<int>(std::count_if(drawn.begin(), drawn.end(), [&](const auto& t) { return t.text == text; }));
}

// rfind from position 0 is a prefix test; the pointer returned points into drawn and stays good
// only while that vector is unchanged.
const FakeEngine3D::Text* Find(const std::vector<FakeEngine3D::Text>& drawn, const std::string& prefix) {
    for (const auto& t : drawn)
        if (t.text.rfind(prefix, 0) == 0) return &t;
    return nullptr;
}

TEST(CutsceneInLevel, ATriggerStartsTheCutsceneWhichTheFramesPlayAndThenGiveBack) {
    CutsceneHarness h;
    h.write("bell.cut", Script("\"SETVAR\",150,1\r\n\"DISPLAYTEXT\",255,\"The bell tolls.\"\r\n\"WAIT\",8\r\n"
                               "\"CAMMOVE\",40,0,0,90,0,8,#TRUE#,60,60\r\n",
                               true));
    h.quest.level.locationTriggers = {CutTrigger("bell.cut")};
    h.frame(60);  // its tick fires the trigger
    // One node call means the trigger ran bell.cut. Until the cutscene ends, actions and keyboard
    // are off, and the menu side button gives no click. The engine stays unpaused so that frames
    // keep driving the script.
    ASSERT_EQ(h.nodes.calls.size(), 1u);
    EXPECT_TRUE(h.level.cutsceneActive);
    EXPECT_TRUE(h.level.actionsDisabled);
    EXPECT_FALSE(h.engine.KeyboardEnabled());
    EXPECT_FALSE(h.engine.paused());
    EXPECT_FALSE(h.runtime.sideButtonClicked(SideButton::Menu));

    h.frame(25);  // the driver runs the first commands
    const auto& drawn = h.engine.drawnText();
    EXPECT_EQ(Count(drawn, std::string(64, '_')), 60);  // the letterbox bars, as wide as the view
    const auto* caption = Find(drawn, "The bell tolls.");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->colour, 255);
    EXPECT_FLOAT_EQ(caption->y, 258);
    // The status figures, which start with HP:, are not drawn while the cutscene holds the view.
    EXPECT_EQ(Find(drawn, "HP:"), nullptr);

    // The 100-frame bound ends the loop if the script never finishes, so the test fails instead of
    // hanging.
    int frames = 0;
    while (h.level.cutsceneActive && frames < 100) h.frame(25), ++frames;
    EXPECT_FALSE(h.level.cutsceneActive);
    // The camera rests where the CAMMOVE line sent it: x 40 and heading 90.
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, 40);
    EXPECT_FLOAT_EQ(h.engine.camera().heading, 90);
    EXPECT_TRUE(h.engine.KeyboardEnabled());
    EXPECT_FALSE(h.level.actionsDisabled);
    h.frame(25);
    EXPECT_NE(Find(h.engine.drawnText(), "HP:"), nullptr);  // the figures are back
    EXPECT_EQ(h.nodes.calls.size(), 1u);                     // the trigger no longer holds
}

TEST(CutsceneInLevel, ACutsceneAtTheStartRunsItsFirstCommandsInTheWarmUpFrame) {
    CutsceneHarness h;
    h.level.warmUp = 0;
    h.quest.startsInCutscene = true;
    h.write("intro.cut", Script("\"SETVAR\",150,1\r\n\"CAMPOSITION\",5,6,7,0,0,60\r\n"));
    // Both triggers hold, yet the frame below runs only intro.cut, the second in the list.
    h.quest.level.locationTriggers = {CutTrigger("a.lvl"), CutTrigger("intro.cut")};
    // With warmUp 0 and startsInCutscene, this single frame fires the trigger and runs both SETVAR
    // and CAMPOSITION, whose 5,6,7 put the camera at y 6.
    h.frame();
    ASSERT_EQ(h.nodes.calls.size(), 1u);
    EXPECT_EQ(h.nodes.calls[0].node, "intro.cut");
    EXPECT_FLOAT_EQ(h.character.items[150].value, 1);
    EXPECT_FLOAT_EQ(h.engine.camera().position.y, 6);
    // Nothing follows the two commands, so the next frame ends the script and clears
    // startsInCutscene.
    h.frame();
    EXPECT_FALSE(h.level.cutsceneActive);
    EXPECT_FALSE(h.quest.startsInCutscene);
}

TEST(CutsceneInLevel, AnEmptyScriptEndsAtTheNextFrame) {
    CutsceneHarness h;
    // load starts the script at once, so the cutscene is active before any frame runs.
    h.load("\"END\"\r\n#FALSE#\r\n");
    EXPECT_TRUE(h.level.cutsceneActive);
    h.frame();
    EXPECT_FALSE(h.level.cutsceneActive);
    EXPECT_TRUE(h.engine.KeyboardEnabled());
}

TEST(CutsceneInLevel, ABrokenScriptEndsTheCutsceneAndItsMessageNamesFileAndLine) {
    // Each fixture is paired with the line its error must name; a fresh harness per case keeps one
    // case's state out of the next.
    for (const auto& [node, line] : {std::pair{"ends-early.cut", 8}, std::pair{"wrong-type.cut", 7}}) {
        CutsceneHarness h;
        h.nodes.cutFolder = kFixtures;
        h.quest.level.locationTriggers = {CutTrigger(node)};
        h.frame(60);
        ASSERT_EQ(h.nodes.messages.size(), 1u) << node;
        const std::string& message = h.nodes.messages[0];
        EXPECT_NE(message.find(node), std::string::npos) << message;
        EXPECT_NE(message.find("line " + std::to_string(line)), std::string::npos) << message;
        // The error ends the cutscene and gives back actions and keyboard, as a normal end does.
        EXPECT_FALSE(h.level.cutsceneActive);
        EXPECT_FALSE(h.level.actionsDisabled);
        EXPECT_TRUE(h.engine.KeyboardEnabled());
        EXPECT_TRUE(h.cut.caption.captionText.empty());  // nothing of it ran
        h.frame(25);                                       // the level plays on
        EXPECT_FALSE(h.engine.paused());
    }
}

class CountingSession : public LevelSession {
public:
    int pumps = 0;
    bool multiplayerActive() const override { return true; }
    void SendPlayerPosition(Single, Single, Single, Single) override {}
    void PumpSessionMessages() override { ++pumps; }
};

TEST(CutsceneInLevel, ATwoPlayerCutsceneKeepsHandlingThePartnersMessages) {
    CutsceneHarness h;
    CountingSession session;
    h.player.context().session = &session;
    h.load(Script("\"WAIT\",4\r\n"));
    // WAIT 4 keeps the script busy across both steps, and each step pumps the session once.
    h.step();
    h.step();
    EXPECT_EQ(session.pumps, 2);
}

// The quest runner's screen side as the game screen serves a cut node.
class CutsceneScreens : public QuestScreens {
public:
    CutscenePlayer& player;
    std::vector<std::string> messages;
    explicit CutsceneScreens(CutscenePlayer& p) : player(p) {}
    void openLevel() override {}
    void stopLevelView() override {}
    void closeLevelView() override {}
    void openDialog(const NodeFile&) override {}
    void openShop(const NodeFile&) override {}
    void openScroll(const NodeFile&) override {}
    // Loads the node's script into the player, turning a DataError into a stored message. It
    // unpauses the engine either way, since a trigger leaves it paused.
    void startCutscene(const NodeFile& script) override {
        try {
            player.LoadCutScript(script.node, script.path);
        } catch (const DataError& e) {
            messages.push_back(e.what());
        }
        player.context().engine.SetPaused(false);
    }
};

TEST(CutsceneInLevel, TheQuestRunnerStartsACutNodeFromTheCutFolder) {
    CutsceneHarness h;
    h.write("gate.cut", Script("\"DISPLAYTEXT\",65280,\"Open!\"\r\n", true));
    CutsceneScreens screens(h.player);
    QuestRunner runner({h.quest, h.character, h.settings, h.sound, h.clock, screens});
    h.engine.SetPaused(true);  // as a trigger leaves it
    runner.RunQuestNode("gate.cut", 0, 0, 0, 0);
    EXPECT_TRUE(screens.messages.empty());
    EXPECT_EQ(h.cut.scriptFile, "gate.cut");
    EXPECT_TRUE(h.level.cutsceneActive);
    EXPECT_FALSE(h.quest.paused);
    // The first frame runs DISPLAYTEXT, which sets the caption text and colour.
    h.frame();
    EXPECT_EQ(h.cut.caption.captionText, "Open!");
    EXPECT_EQ(h.cut.caption.captionColour, 65280);

    // gone.cut was never written, so loading fails: the message names the file, no cutscene starts
    // and the quest stays unpaused.
    runner.RunQuestNode("gone.cut", 0, 0, 0, 0);
    ASSERT_EQ(screens.messages.size(), 1u);
    EXPECT_NE(screens.messages[0].find("gone.cut"), std::string::npos);
    EXPECT_FALSE(h.level.cutsceneActive);
    EXPECT_FALSE(h.quest.paused);
}

}  // namespace
}  // namespace tv::testing
