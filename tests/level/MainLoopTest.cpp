/*
 * Calls mloop, the step run once per tick, directly on the harness's context; some tests instead
 * run whole engine frames, which call it whenever a tick is due. Across these tests a tick handles
 * music, death, location triggers, recharge, HUD bars and labels, the level-up button, footsteps
 * and a multiplayer session. A tick stops early when the quest is paused, a cutscene runs or a
 * trigger fires. The overlay test checks the text drawn each frame, from the HUD figures to
 * cutscene captions.
 */
#include <gtest/gtest.h>

#include "LevelHarness.h"
#include "level/HudText.h"
#include "level/MainLoop.h"

namespace tv::testing {
namespace {

TEST(MainLoop, MusicThatEndedStartsAgainWhenGameMusicIsOn) {
    LevelHarness h;
    // A music path set while nothing plays counts as ended music, and with OPT_GAME_MUSIC on the
    // tick starts it again.
    h.sound.musicPath = "snd/village.ogg";
    mloop(h.ctx());
    EXPECT_TRUE(h.audio.musicPlaying);
    EXPECT_EQ(h.audio.music, "snd/village.ogg");

    h.audio.musicPlaying = false;
    // With game music off, ended music stays off.
    h.options[OPT_GAME_MUSIC] = false;
    mloop(h.ctx());
    EXPECT_FALSE(h.audio.musicPlaying);
}

TEST(MainLoop, DeathCountsEighteenTicksThenAsksOnceForTheGameOverScreen) {
    LevelHarness h;
    h.skipWarmUp();
    h.level.playerX = 1, h.level.playerY = 20, h.level.playerZ = 3;
    // HP of 0 at a tick marks the player dead and cuts keyboard and mouse. It also lowers the
    // camera from height 20 to 13, starts a 4000 ms flash and empties the HP bar.
    h.character.items[REC_HP].value = 0;
    mloop(h.ctx());
    EXPECT_TRUE(h.level.playerDead);
    EXPECT_TRUE(h.level.actionsDisabled);
    EXPECT_FALSE(h.engine.KeyboardEnabled());
    EXPECT_FALSE(h.engine.mouseEnabled());
    EXPECT_FLOAT_EQ(h.engine.camera().position.y, 13);
    ASSERT_TRUE(h.engine.flash().has_value());
    EXPECT_EQ(h.engine.flash()->milliseconds, 4000);
    EXPECT_EQ(h.level.hpBarTwips, 0);
    EXPECT_EQ(h.level.labels.hp, "HP: 0 \\ 40");

    // DEATH_TICKS more ticks are not yet enough; the game-over screen needs one tick past them.
    for (int i = 0; i < DEATH_TICKS; ++i) mloop(h.ctx());
    EXPECT_EQ(h.screen.gameOver, 0);
    EXPECT_TRUE(h.engine.rendering());
    // 1000 ms runs many ticks at once, yet the screen is asked only once and rendering stops.
    h.frame(1000);  // one long frame: many ticks, one game-over screen
    EXPECT_EQ(h.screen.gameOver, 1);
    EXPECT_FALSE(h.engine.rendering());

    // A later game (the title reset clears the death) can end the same way.
    h.level.playerDead = false;
    // With the death cleared, one tick kills again and DEATH_TICKS + 1 more reach the second
    // game-over, the same count as the first.
    h.level.deathCount = 0;
    h.level.actionsDisabled = false;
    mloop(h.ctx());
    for (int i = 0; i <= DEATH_TICKS; ++i) mloop(h.ctx());
    EXPECT_EQ(h.screen.gameOver, 2);
}

TEST(MainLoop, LocationTriggerRunsItsNodeAndEndsTheTick) {
    LevelHarness h;
    TriggerRecord t;
    t.targetNode = "forest.lvl";
    // The trigger at x 3 with radius 4 is 3 from the player at the origin, so the player is inside
    // it, and its condition holds while record 150 is 0.
    t.x = 3, t.radius = 4;
    t.variable = 150, t.test = 1, t.value = 0;
    t.targetX = 1, t.targetY = 2, t.targetZ = 3, t.targetHeading = 180;
    t.sound = "door.wav";
    h.quest.level.locationTriggers = {t};
    h.character.weaponDelay = 10;
    h.character.weaponCharge = 0;
    mloop(h.ctx());
    ASSERT_EQ(h.nodes.calls.size(), 1u);
    EXPECT_EQ(h.nodes.calls[0].node, "forest.lvl");
    EXPECT_FLOAT_EQ(h.nodes.calls[0].heading, 180);
    EXPECT_EQ(h.audio.played, std::vector<std::string>{"door.wav"});
    EXPECT_TRUE(h.engine.paused());
    EXPECT_EQ(h.character.weaponCharge, 0);  // the tick ended before the recharge

    h.quest.paused = false;
    h.nodes.calls.clear();
    // The recording runner replaced quest.level with an empty one, so the trigger is put back.
    h.quest.level.locationTriggers = {t};
    h.level.playerX = 7;  // on the edge: the distance must be below the radius
    mloop(h.ctx());
    EXPECT_TRUE(h.nodes.calls.empty());
}

// A trigger whose target the runner cannot start (none, or no known kind) never fires: the
// engine is not paused, no sound plays tick after tick, and a later trigger still works.
TEST(MainLoop, LocationTriggerThatLeadsNowhereIsPassedOver) {
    LevelHarness h;
    TriggerRecord nowhere;
    nowhere.radius = 100;
    nowhere.variable = 150, nowhere.test = 1, nowhere.value = 0;
    nowhere.sound = "door.wav";
    TriggerRecord real = nowhere;
    real.targetNode = "forest.lvl";
    // Each target here is passed over: empty, without a kind, and with the kind in capitals.
    for (const char* target : {"", "nowhere", "cave.LVL"}) {
        nowhere.targetNode = target;
        h.quest.level.locationTriggers = {nowhere};
        mloop(h.ctx());
        // A second tick checks that the trigger does not fire, or play its sound, on a later tick.
        mloop(h.ctx());
        EXPECT_FALSE(h.engine.paused()) << target;
        EXPECT_TRUE(h.audio.played.empty()) << target;
    }
    // A dead trigger ahead in the list does not stop the next one from firing.
    h.quest.level.locationTriggers = {nowhere, real};
    mloop(h.ctx());
    ASSERT_EQ(h.nodes.calls.size(), 1u);
    EXPECT_EQ(h.nodes.calls[0].node, "forest.lvl");
}

TEST(MainLoop, RechargeAndBarsRedrawOnlyWhenTheirWidthChanges) {
    LevelHarness h;
    h.character.weaponDelay = 2;
    h.character.weaponCharge = 0;
    mloop(h.ctx());
    mloop(h.ctx());
    mloop(h.ctx());
    EXPECT_EQ(h.character.weaponCharge, 2);
    // With a delay of 2 over three ticks, the first tick takes the charge to 1 of 2 and reports
    // the recharge, MP and HP widths. The second reaches 2 of 2 and reports only the new recharge
    // width. The third changes nothing and reports nothing.
    const std::vector<std::pair<HudBar, int>> expected = {{HudBar::Recharge, 1207}, {HudBar::Mp, 2940},
                                                          {HudBar::Hp, 2940},       {HudBar::Recharge, 2415}};
    EXPECT_EQ(h.screen.bars, expected);
}

TEST(MainLoop, WithoutAWeaponTheRechargeBarIsFull) {
    LevelHarness h;
    // With a delay of 0 the recharge bar is drawn full and the charge is not advanced. A maximum
    // MP of 0 gives an empty MP bar.
    h.character.weaponDelay = 0;
    h.character.weaponCharge = 0;
    h.character.items[REC_MAX_MP].value = 0;
    h.character.items[REC_MP].value = 0;
    mloop(h.ctx());
    EXPECT_EQ(h.level.rechargeBarTwips, RECHARGE_BAR_FULL_TWIPS);
    EXPECT_EQ(h.level.mpBarTwips, 0);
    EXPECT_EQ(h.character.weaponCharge, 0);
}

TEST(MainLoop, LevelUpButtonShowsWhenExperiencePassesTheThreshold) {
    LevelHarness h;
    h.character.items[REC_NEXT_XP].value = 1000;
    // Experience equal to REC_NEXT_XP is not enough; it must be greater.
    h.character.items[REC_XP].value = 1000;
    mloop(h.ctx());
    EXPECT_EQ(h.screen.levelUpShown, 0);
    h.character.items[REC_XP].value = 1001;
    mloop(h.ctx());
    EXPECT_EQ(h.screen.levelUpShown, 1);
    EXPECT_TRUE(h.level.levelUpShown);
}

TEST(MainLoop, StatisticsLabelsReachTheScreenWhenTheyChange) {
    LevelHarness h;
    mloop(h.ctx());
    // The second tick, with the figures unchanged, sends no labels.
    mloop(h.ctx());
    ASSERT_EQ(h.screen.labels.size(), 1u);
    EXPECT_EQ(h.screen.labels[0].hp, "HP: 40 \\ 40");
    h.character.items[REC_HP].value = 39;
    mloop(h.ctx());
    EXPECT_EQ(h.screen.labels.size(), 2u);
}

TEST(MainLoop, FootstepsEverySevenTicksOfWalking) {
    LevelHarness h;
    h.held.set(VK_UP, true);
    // 14 ticks of walking give two footsteps, slot 2 first and then slot 1, and the step count is
    // back at 0 afterwards.
    for (int i = 0; i < 14; ++i) mloop(h.ctx());
    const std::vector<int> expected = {SoundService::kFootstepSlot2, SoundService::kFootstepSlot1};
    EXPECT_EQ(h.audio.started, expected);
    EXPECT_EQ(h.level.footstepCount, 0);
}

TEST(MainLoop, NoFootstepsWhileWalkingIntoAWall) {
    LevelHarness h;
    h.skipWarmUp();
    // A blocked camera stops the walk, so holding the key plays no footsteps. Once the camera is
    // free, 20 frames of 50 ms play some.
    h.engine.setCameraBlocked(true);
    h.held.set(VK_UP, true);
    for (int i = 0; i < 20; ++i) h.frame(50);
    EXPECT_TRUE(h.audio.started.empty());
    h.engine.setCameraBlocked(false);
    for (int i = 0; i < 20; ++i) h.frame(50);
    EXPECT_FALSE(h.audio.started.empty());
}

TEST(MainLoop, PausedOrCutsceneTicksStopEarly) {
    LevelHarness h;
    h.character.weaponDelay = 5;
    h.character.weaponCharge = 0;
    h.quest.paused = true;
    mloop(h.ctx());
    EXPECT_TRUE(h.screen.labels.empty());
    h.quest.paused = false;
    // A paused tick returns before the labels. In a cutscene the labels are still sent, but the
    // recharge does not run.
    h.level.cutsceneActive = true;
    mloop(h.ctx());
    EXPECT_EQ(h.screen.labels.size(), 1u);  // captions still follow the character
    EXPECT_EQ(h.character.weaponCharge, 0);
}

// A session that always reports itself active and records each position sent and each pump.
class CountingSession : public LevelSession {
public:
    bool multiplayerActive() const override { return true; }
    void SendPlayerPosition(Single x, Single, Single, Single heading) override { sent.push_back({x, heading}); }
    void PumpSessionMessages() override { ++pumps; }
    std::vector<std::pair<Single, Single>> sent;
    int pumps = 0;
};

TEST(MainLoop, ASessionHearsThePlayersPositionEachTick) {
    LevelHarness h;
    CountingSession session;
    h.ctx().session = &session;
    h.level.playerX = 4;
    // The position comes from level.playerX and the heading from the camera's rotation, 30 here.
    h.engine.CameraSetRotation(30, 0);
    mloop(h.ctx());
    ASSERT_EQ(session.sent.size(), 1u);
    EXPECT_FLOAT_EQ(session.sent[0].first, 4);
    EXPECT_FLOAT_EQ(session.sent[0].second, 30);
    EXPECT_EQ(session.pumps, 1);
}

// Between ticks the partner is still heard every frame of play (so an avatar follows
// within a frame), but not during the warm-up.
TEST(MainLoop, ASessionIsHeardOnEveryFrameOfPlay) {
    LevelHarness h;
    CountingSession session;
    h.ctx().session = &session;
    // The first frame is still in the warm-up, so it pumps nothing.
    h.frame(16);
    EXPECT_EQ(session.pumps, 0);
    h.skipWarmUp();
    // 16 ms frames come too soon for a tick, so no position is sent, yet each frame pumps once.
    for (int i = 0; i < 3; ++i) h.frame(16);
    EXPECT_TRUE(session.sent.empty()) << "no tick was due";
    EXPECT_EQ(session.pumps, 3);
}

TEST(Overlay, FiguresWithShadowsOrTheCutsceneCaption) {
    LevelHarness h;
    h.character.items[REC_HP].value = 35;
    h.frame();
    const auto& text = h.engine.drawnText();
    // Each figure is drawn twice, a shadow in colour 0 first and then the figure one unit to the
    // right: the HP shadow is at x 52 and the figure at 53. The MP figure sits at x 250.
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[0].text, "HP: 35/40");
    EXPECT_EQ(text[0].colour, 0);
    EXPECT_FLOAT_EQ(text[0].x, 52);
    EXPECT_FLOAT_EQ(text[1].y, 274);
    EXPECT_EQ(text[2].colour, 255);
    EXPECT_FLOAT_EQ(text[2].x, 53);
    EXPECT_EQ(text[3].text, "MP: 10/10");
    EXPECT_EQ(text[3].colour, 16711680);
    EXPECT_FLOAT_EQ(text[3].x, 250);

    // With the letterbox on, 61 texts are drawn: a line of 64 underscores at y 245, 59 lines
    // running from y 17 down to -12, and the caption at y 258 in its own colour.
    h.level.cutsceneActive = true;
    h.caption.letterbox = true;
    h.caption.captionText = "The barrow opens.";
    h.caption.captionColour = 65535;
    h.frame();
    const auto& cut = h.engine.drawnText();
    ASSERT_EQ(cut.size(), 61u);
    EXPECT_EQ(cut[0].text, std::string(64, '_'));
    EXPECT_FLOAT_EQ(cut[0].y, 245);
    EXPECT_FLOAT_EQ(cut[1].y, 17);
    EXPECT_FLOAT_EQ(cut[59].y, -12);
    EXPECT_EQ(cut[60].text, "The barrow opens.");
    EXPECT_EQ(cut[60].colour, 65535);
    EXPECT_FLOAT_EQ(cut[60].y, 258);

    // A caption wider than the view breaks at blanks and rises from its place.
    h.caption.letterbox = false;
    h.caption.captionText = "Ahead, the goblin sentries see Grisk's totem in your hand and step aside.";
    // The first line ends at "your", the last word that fits. It moves up to y 245 so the last
    // line stays at the caption's place, 258.
    h.frame();
    const auto& lines = h.engine.drawnText();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Ahead, the goblin sentries see Grisk's totem in your");
    EXPECT_FLOAT_EQ(lines[0].y, 245);
    EXPECT_EQ(lines[1].text, "hand and step aside.");
    EXPECT_FLOAT_EQ(lines[1].y, 258);
    EXPECT_EQ(lines[1].colour, 65535);

    // Once the engine is stopped, the overlay draws nothing.
    h.quest.engineStopped = true;
    h.frame();
    EXPECT_TRUE(h.engine.drawnText().empty());
}

}  // namespace
}  // namespace tv::testing
