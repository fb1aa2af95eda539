/*
 * Drives the level runtime frame by frame through the harness, which moves a clock forward and
 * lets the fake engine call the runtime as the game screen would. Each test sets the harness's
 * quest, level and character records, runs one or more frames, then reads what reached the engine,
 * the audio recorder, the node runner and the screen. Tests that expect movement or ticks call
 * skipWarmUp first, because after set-up the level holds the player for WARM_UP_FRAMES frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LevelHarness.h"
#include "level/SpellList.h"

namespace tv::testing {
namespace {

// Builds a trigger whose condition holds in a fresh character; setting value to 1 makes it fail.
// The target position and heading 7, 8, 9 and 90 let a test check what the node runner receives.
TriggerRecord Trigger(const std::string& node, float x, float z, float radius, const std::string& sound = "") {
    TriggerRecord t;
    t.targetNode = node;
    t.x = x, t.z = z;
    t.radius = radius;
    t.test = 1, t.variable = 150, t.value = 0;  // holds while record 150 is 0
    t.targetX = 7, t.targetY = 8, t.targetZ = 9, t.targetHeading = 90;
    t.sound = sound;
    return t;
}

TEST(LevelFrame, TheMessageBoxKeepsTheNewestMessagesOfALongFight) {
    LevelHarness h;
    const std::size_t kept = LevelRuntimeState::MESSAGE_HISTORY;
    for (int i = 0; i < 5000; ++i) h.ctx().addMessage("You dealt " + std::to_string(i) + " damage to Rat!");
    ASSERT_EQ(h.level.messages.size(), kept);
    EXPECT_EQ(h.level.messages.front(), "You dealt " + std::to_string(5000 - kept) + " damage to Rat!");
    EXPECT_EQ(h.level.messages.back(), "You dealt 4999 damage to Rat!");
    EXPECT_EQ(h.screen.messages.size(), 5000u);  // the screen heard of every one
    // The box text joins the kept lines with CRLF, so the newest line comes last, after a line
    // break.
    EXPECT_TRUE(h.runtime.messageBoxText().ends_with("\r\nYou dealt 4999 damage to Rat!"));
}

TEST(LevelFrame, WarmUpHoldsThePlayerAndTheTicksForFifteenFrames) {
    LevelHarness h;
    // A delay of 10 leaves room to see one tick add exactly one to the charge.
    h.character.weaponDelay = 10;
    h.character.weaponCharge = 0;
    h.held.set(VK_UP, true);
    // Each 200 ms frame would run many ticks in play. During the warm-up none run, and the held up
    // key does not move the camera.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) h.frame(200);
    EXPECT_EQ(h.level.warmUp, WARM_UP_FRAMES);
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, 0);
    EXPECT_EQ(h.character.weaponCharge, 0);  // no tick ran
    // 60 ms after the last warm-up frame yields one tick, so the charge goes from 0 to 1 and the
    // camera moves forward.
    h.frame(60);                             // the first frame of play moves and ticks
    EXPECT_GT(h.engine.camera().position.x, 0);
    EXPECT_EQ(h.character.weaponCharge, 1);
}

TEST(LevelFrame, CutsceneTriggerAtTheStartFiresDuringTheWarmUp) {
    LevelHarness h;
    // The level trigger is first in the list but is passed over in the warm-up. The cutscene
    // target at the same place fires instead.
    h.quest.level.locationTriggers = {Trigger("a.lvl", 0, 0, 5), Trigger("intro.cut", 0, 0, 5, "bell.wav")};
    h.frame();
    ASSERT_EQ(h.nodes.calls.size(), 1u);
    EXPECT_EQ(h.nodes.calls[0].node, "intro.cut");  // only cutscene targets count in the warm-up
    EXPECT_TRUE(h.level.cutsceneActive);
    // Starting the cutscene does not count as a warm-up frame, and the cutscene trigger's bell.wav
    // is not played.
    EXPECT_EQ(h.level.warmUp, 0);
    EXPECT_TRUE(h.audio.played.empty());
}

// One rise of the camera above the player's stored height, and whether that move is kept.
struct StepCase {
    float rise;
    bool accepted;
};

class StepUpTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepUpTest, AStepUpOfMoreThanSevenIsRefused) {
    LevelHarness h;
    h.skipWarmUp();
    h.level.playerX = 1, h.level.playerY = 10, h.level.playerZ = 2;
    // Plays the part of the engine moving the camera to x 3 and up by the rise during the frame;
    // the runtime compares this with the stored player position.
    h.engine.CameraSetPosition(3, 10 + GetParam().rise, 2);
    h.frame();
    // A refused step puts the stored player and the camera back at x 1 and height 10. An accepted
    // step copies the camera into the player.
    const float expectX = GetParam().accepted ? 3.f : 1.f;
    EXPECT_FLOAT_EQ(h.level.playerX, expectX);
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, expectX);
    EXPECT_FLOAT_EQ(h.engine.camera().position.y, GetParam().accepted ? 10 + GetParam().rise : 10.f);
}

// A rise of 7.5 is refused, exactly 7 is accepted, and a drop of 30 is accepted, so only a rise
// above seven is limited.
INSTANTIATE_TEST_SUITE_P(Rises, StepUpTest,
                         ::testing::Values(StepCase{7.5f, false}, StepCase{7.0f, true}, StepCase{-30, true}));

TEST(LevelFrame, MovementKeysIncludingMouseButtons) {
    LevelHarness h;
    h.skipWarmUp();
    // Rebinding forward and turn to the mouse buttons means a pressed mouse button must count as a
    // held key.
    h.keys[KEY_FORWARD] = KEY_LEFT_MOUSE;
    h.keys[KEY_TURN] = KEY_RIGHT_MOUSE;
    h.engine.pressMouse(1);
    h.frame();
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, 2);  // playerSpeed along heading 0
    h.engine.releaseMouse(1);
    h.engine.pressMouse(2);
    h.frame();
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, 2);
    EXPECT_FLOAT_EQ(h.engine.camera().heading, 2.5f);  // 0.25 x 10 degrees
    h.engine.releaseMouse(2);
    h.held.set(VK_DOWN, true);
    h.frame();
    // Down moves back by playerSpeed along the turned heading. 57.2957795 converts the 2.5 degree
    // heading to radians, so x ends at 2 - 2·cos(2.5°).
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, 2 - 2 * std::cos(2.5f / 57.2957795f));
}

TEST(LevelFrame, UseKeyFiresTheFirstTriggerInFileOrderOncePerPress) {
    LevelHarness h;
    h.skipWarmUp();
    // With value 1 the condition on record 150 fails, so this first trigger is skipped even though
    // the player is in its range.
    TriggerRecord closed = Trigger("shut.lvl", 0, 0, 10);
    closed.value = 1;  // condition false
    // lever.dlg, at x 1, is within radius 10 of the player at the origin. It fires before
    // other.dlg, which is also in range, because one press runs only one action trigger.
    h.quest.level.actionTriggers = {closed, Trigger("lever.dlg", 1, 0, 10, "lever.wav"),
                                    Trigger("other.dlg", 0, 0, 10)};
    h.held.set(VK_SPACE, true);
    h.frame();
    ASSERT_EQ(h.nodes.calls.size(), 1u);
    EXPECT_EQ(h.nodes.calls[0].node, "lever.dlg");
    EXPECT_FLOAT_EQ(h.nodes.calls[0].x, 7);
    EXPECT_FLOAT_EQ(h.nodes.calls[0].heading, 90);
    // The recording runner pauses the quest for a dialog, and the runtime pauses the engine as
    // well.
    EXPECT_TRUE(h.engine.paused());
    EXPECT_EQ(h.audio.played, std::vector<std::string>{"lever.wav"});

    // Both flags are cleared, since either one set leaves the frame idle.
    h.quest.paused = false;
    h.engine.SetPaused(false);
    h.frame();  // still held: nothing
    EXPECT_EQ(h.nodes.calls.size(), 1u);
    // Releasing for one frame re-arms the use key, so the next press fires again.
    h.held.set(VK_SPACE, false);
    h.frame();
    h.held.set(VK_SPACE, true);
    h.frame();
    EXPECT_EQ(h.nodes.calls.size(), 2u);
}

TEST(LevelFrame, HoldingAttackStrikesOnceAndNeedsAFullCharge) {
    LevelHarness h;
    h.skipWarmUp();
    // The equipped weapon's value names item 40, and a blow plays that item's sound.
    h.character.items[SLOT_WEAPON].value = 40;
    h.character.items[40].sound = "swing.wav";
    h.character.weaponDelay = 100;
    // A charge equal to the delay is full; a blow sets it back to 0.
    h.character.weaponCharge = 100;
    h.engine.pressMouse(1);
    h.frame(10);
    EXPECT_EQ(h.audio.played, std::vector<std::string>{"swing.wav"});
    EXPECT_EQ(h.character.weaponCharge, 0);
    // The charge is full again, but the button has not been released, so no second blow is struck.
    h.character.weaponCharge = 100;
    h.frame(10);
    EXPECT_EQ(h.audio.played.size(), 1u);  // held: no second blow
    h.engine.releaseMouse(1);
    h.frame(10);
    // One short of the delay of 100, the press is refused and the charge is kept.
    h.character.weaponCharge = 99;
    h.engine.pressMouse(1);
    h.frame(10);
    EXPECT_EQ(h.audio.played.size(), 1u);  // not charged
    EXPECT_EQ(h.character.weaponCharge, 99);
}

// A touchpad tap or a quick key goes down and up between two frames: it still acts, once;
// one made while the player cannot act (a cutscene, the warm-up) does nothing afterwards.
TEST(LevelFrame, APressReleasedBeforeTheFrameActsOnceUnlessMadeWhenThePlayerCouldNotAct) {
    enum class Press { UseKey, LeftClick, RightClick };
    enum class When { InPlay, InCutscene, InWarmUp };
    struct Case {
        Press press;
        When when;
        bool acts;
    };
    // Takes the cutscene frames so the cutscene cases need no real driver.
    struct NullDriver : CutsceneDriver {
        void RunCutsceneFrame() override {}
    } driver;
    for (const Case& c : {Case{Press::UseKey, When::InPlay, true}, Case{Press::LeftClick, When::InPlay, true},
                          Case{Press::RightClick, When::InPlay, true}, Case{Press::UseKey, When::InCutscene, false},
                          Case{Press::LeftClick, When::InCutscene, false}, Case{Press::RightClick, When::InWarmUp, false}}) {
        const auto label = ::testing::Message() << static_cast<int>(c.press) << "/" << static_cast<int>(c.when);
        LevelHarness h;
        h.quest.level.actionTriggers = {Trigger("lever.dlg", 0, 0, 10)};
        h.character.items[SLOT_WEAPON].value = 40;
        h.character.items[40].sound = "swing.wav";
        // A full charge lets a left click swing at once.
        h.character.weaponDelay = h.character.weaponCharge = 100;
        auto& spell = h.character.items[122];  // a known, chosen spell that costs nothing
        spell.value = 1, spell.name = "Bolt", spell.sound = "zap.wav";
        refs(h.level, h.character);
        h.character.selectedSpell = 0;
        // The cutscene cases skip the warm-up so that only the cutscene blocks the press. The
        // warm-up case leaves warmUp at 0.
        if (c.when == When::InCutscene) {
            h.skipWarmUp();
            h.ctx().cutscene = &driver;
            h.level.cutsceneActive = true;
        }
        // The use key goes down and up through held.tap. The mouse buttons go straight to the
        // runtime's down and up handlers, as the engine would deliver them between frames.
        auto press = [&] {
            if (c.press == Press::UseKey) h.held.tap(VK_SPACE);
            const int button = c.press == Press::LeftClick ? 1 : 2;
            if (c.press != Press::UseKey) h.runtime.mouseDown(button), h.runtime.mouseUp(button);
        };
        if (c.when == When::InPlay) h.skipWarmUp();
        press();
        h.frame();
        // After the first frame the player can act again. Two more frames give a remembered press
        // the chance to act late.
        h.level.cutsceneActive = false;
        h.skipWarmUp();
        h.frame();
        h.frame();
        // Each press has one effect: the use key runs lever.dlg, which has no sound, the left
        // click plays swing.wav and the right click plays zap.wav. Adding node calls to sounds
        // therefore gives 1 or 0.
        const std::size_t acted = h.nodes.calls.size() + h.audio.played.size();
        EXPECT_EQ(acted, c.acts ? 1u : 0u) << label;
    }
}

TEST(LevelFrame, BlowWhoseDeathNodeChangesTheLevelEndsTheFrame) {
    LevelHarness h;
    h.skipWarmUp();
    // A delay and charge of 0 make the weapon ready at once.
    h.character.weaponDelay = 0, h.character.weaponCharge = 0, h.character.weaponDamage = 5;
    h.character.weaponReach = 10;
    EnemyRecord& boss = h.addEnemy("Wight", 3, 0);
    boss.hp = 1;
    boss.deathNode = "barrow.lvl";
    // The Rat at x 4 is also within the reach of 10, so only the level change keeps it from being
    // hit.
    h.addEnemy("Rat", 4, 0).hp = 1;
    // One scripted draw of 0.5 serves the blow; any later draw repeats it.
    h.random.script({0.5f});
    h.engine.pressMouse(1);
    h.frame(200);
    ASSERT_EQ(h.nodes.calls.size(), 1u);
    EXPECT_EQ(h.nodes.calls[0].node, "barrow.lvl");
    // The recording runner replaced quest.level with an empty LevelData.
    EXPECT_TRUE(h.quest.level.enemies.empty());  // the new level's list
    EXPECT_EQ(std::count(h.level.messages.begin(), h.level.messages.end(), "You dealt 3 damage to Rat!"), 0);
    EXPECT_EQ(h.character.weaponCharge, 0);
}

TEST(LevelFrame, AFrameOfTwelveHundredthsRunsTwoTicksAndKeepsTwo) {
    LevelHarness h;
    h.skipWarmUp();
    h.character.weaponDelay = 10;
    h.character.weaponCharge = 0;
    // 120 ms is 12 hundredths. Two ticks of 5 leave 12 - 2×5 = 2 in the accumulator, and with a
    // delay of 10 the charge rises by one per tick, to 2.
    h.frame(120);
    EXPECT_FLOAT_EQ(h.quest.frameTime, 12);
    EXPECT_EQ(h.character.weaponCharge, 2);
    EXPECT_FLOAT_EQ(h.level.tickAccumulator, 2);
    // lastTick moves to the frame's time, while the 2 leftover hundredths wait in the accumulator.
    EXPECT_EQ(h.quest.lastTick, static_cast<Long>(h.now));
}

TEST(LevelFrame, PausedFramesDoNothing) {
    LevelHarness h;
    h.skipWarmUp();
    h.quest.paused = true;
    h.held.set(VK_UP, true);
    const Long lastTick = h.quest.lastTick;
    // A paused frame neither moves the camera on the held key nor advances lastTick.
    h.frame(500);
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, 0);
    EXPECT_EQ(h.quest.lastTick, lastTick);
}

TEST(LevelFrame, CutsceneFramesGoToTheDriver) {
    struct CountingDriver : CutsceneDriver {
        int frames = 0;
        void RunCutsceneFrame() override { ++frames; }
    } driver;
    LevelHarness h;
    h.skipWarmUp();
    h.ctx().cutscene = &driver;
    h.level.cutsceneActive = true;
    h.held.set(VK_UP, true);
    // While a cutscene is active the frame goes to the driver, and the held up key does not move
    // the camera.
    h.frame();
    EXPECT_EQ(driver.frames, 1);
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, 0);
}

TEST(GameScreenControls, SideButtonsPauseUnlessActionsAreDisabled) {
    LevelHarness h;
    // Menu pauses both the quest and the engine and plays clik.wav.
    EXPECT_TRUE(h.runtime.sideButtonClicked(SideButton::Menu));
    EXPECT_TRUE(h.quest.paused);
    EXPECT_TRUE(h.engine.paused());
    EXPECT_EQ(h.audio.played, std::vector<std::string>{"clik.wav"});
    // The restore reaches the runtime through the harness's Restored handler, and the engine stays
    // paused.
    h.engine.restore();
    EXPECT_TRUE(h.engine.paused());

    h.now += 5000;
    // Five seconds pass on a side screen. Resuming sets lastTick to the resume time, so ticks are
    // counted from there and not from before the pause.
    h.runtime.resumeFromScreen(h.now);
    EXPECT_FALSE(h.quest.paused);
    EXPECT_FALSE(h.engine.paused());
    EXPECT_EQ(h.quest.lastTick, static_cast<Long>(h.now));

    EXPECT_TRUE(h.runtime.sideButtonClicked(SideButton::LevelUp));
    EXPECT_EQ(h.audio.played.size(), 1u);  // the level-up button has no click sound
    // With actions disabled the click is refused: it returns false and does not pause.
    h.level.actionsDisabled = true;
    h.quest.paused = false;
    EXPECT_FALSE(h.runtime.sideButtonClicked(SideButton::Items));
    EXPECT_FALSE(h.quest.paused);
}

}  // namespace
}  // namespace tv::testing
