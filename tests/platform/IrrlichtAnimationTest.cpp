// MD2 animation of the Irrlicht view, on the null driver.
#include <irrlicht.h>

#include "support/NullView.h"

namespace tv {
namespace {

using testsupport::NullViewTest;

class AnimationTest : public NullViewTest {
protected:
    // Adds an actor of kind 2 from the test model at the origin and prepares it, so it rests on
    // frame 0 and is not animating until a range is played.
    int addFigure() {
        const int a = view->AddActor(2, figure, 0, 0, 0);
        view->ActorPrepareAnimation(a);
        return a;
    }
    // The node's frame counts four to each MD2 frame, so every expectation below multiplies the
    // MD2 frame by 4.
    float shownFrame(int actor) {
        return static_cast<irr::scene::IAnimatedMeshSceneNode*>(view->actorNode(actor))->getFrameNr();
    }
};

// The ranges combat plays; at 10 MD2 frames a second a one-shot a..b lasts (b - a) / 10 s.
struct OneShot {
    // Names the range in the failure trace.
    const char* name;
    // Inclusive MD2 frame range, played once.
    int first, last;
};

// Each range gets a fresh actor. It must still be moving 50 ms before its end, stopped 50 ms after
// it, and it must stay on its last frame however long the scene runs on.
TEST_F(AnimationTest, OneShotRangesEndOnTheirLastFrameAndStopAnimating) {
    const OneShot ranges[] = {{"melee", 40, 48}, {"pain", 49, 54}, {"death", 55, 67}, {"spell", 70, 78}};
    for (const OneShot& r : ranges) {
        SCOPED_TRACE(r.name);
        const int a = addFigure();
        view->ActorPlayAnimation(a, r.first, r.last, false);
        EXPECT_TRUE(view->ActorIsAnimating(a));
        EXPECT_FLOAT_EQ(shownFrame(a), static_cast<float>(r.first * 4));
        // At 10 frames a second each frame takes 100 ms. For melee 40..48 that is 800 ms, so the
        // checks fall at 750 ms (between 160 and 192) and 850 ms (resting on 192).
        const std::uint32_t lengthMs = static_cast<std::uint32_t>((r.last - r.first) * 100);
        turn(lengthMs - 50);
        EXPECT_TRUE(view->ActorIsAnimating(a));
        EXPECT_GT(shownFrame(a), static_cast<float>(r.first * 4));
        EXPECT_LT(shownFrame(a), static_cast<float>(r.last * 4));
        turn(100);
        EXPECT_FALSE(view->ActorIsAnimating(a)) << "a one-shot range has ended";
        EXPECT_FLOAT_EQ(shownFrame(a), static_cast<float>(r.last * 4)) << "and rests on its last frame";
        turn(5000);
        EXPECT_FLOAT_EQ(shownFrame(a), static_cast<float>(r.last * 4));
    }
}

// Idle 0..18 holds 19 frames and run 19..38 holds 20. After 2000 ms, 20 frames have passed: idle
// wraps to 20 - 19 = 1, and run wraps to 19 + 20 - 20 = 19.
TEST_F(AnimationTest, LoopsRunOnAndWrapFromTheirLastFrameToTheirFirst) {
    const int idle = addFigure(), run = addFigure();
    view->ActorPlayAnimation(idle, 0, 18, true);
    view->ActorPlayAnimation(run, 19, 38, true);
    turn(1000);  // 10 frames in
    EXPECT_FLOAT_EQ(shownFrame(idle), 10 * 4.0f);
    EXPECT_FLOAT_EQ(shownFrame(run), 29 * 4.0f);
    turn(1000);  // 20 frames in: idle (19 frames) has wrapped once, run (20 frames) exactly
    EXPECT_FLOAT_EQ(shownFrame(idle), 1 * 4.0f);
    EXPECT_FLOAT_EQ(shownFrame(run), 19 * 4.0f);
    // A minute later both loops are still running: a loop never ends by itself.
    turn(60000);
    EXPECT_TRUE(view->ActorIsAnimating(idle));
    EXPECT_TRUE(view->ActorIsAnimating(run));
}

TEST_F(AnimationTest, AskingAgainForThePlayingLoopDoesNotRestartIt) {
    // Enemies ask for the run range on every tick while they chase.
    const int a = addFigure();
    view->ActorPlayAnimation(a, 19, 38, true);
    // Ten ticks of 50 ms make 500 ms, or 5 frames, so the actor should be on 19 + 5 = 24. Had each
    // repeated request restarted the loop, it would sit near 19.
    for (int tick = 0; tick < 10; ++tick) {
        turn(50);
        view->ActorPlayAnimation(a, 19, 38, true);
    }
    EXPECT_FLOAT_EQ(shownFrame(a), 24 * 4.0f);
    // A one-shot asked again starts over: each blow shows its whole swing.
    view->ActorPlayAnimation(a, 40, 48, false);
    turn(300);
    view->ActorPlayAnimation(a, 40, 48, false);
    EXPECT_FLOAT_EQ(shownFrame(a), 40 * 4.0f);
}

TEST_F(AnimationTest, PreparedActorsRestOnFrameZeroAndAreNotAnimating) {
    const int a = addFigure();
    EXPECT_FALSE(view->ActorIsAnimating(a)) << "so the enemy tick starts its idle loop";
    view->ActorPlayAnimation(a, 0, 18, true);
    turn(500);
    // Preparing an actor that is already playing stops it and puts it back on frame 0.
    view->ActorPrepareAnimation(a);
    EXPECT_FALSE(view->ActorIsAnimating(a));
    EXPECT_FLOAT_EQ(shownFrame(a), 0.0f);
}

TEST_F(AnimationTest, RangesBeyondTheModelAreClampedToItsFrames) {
    const int a = addFigure();                     // frames 0..78
    // Frames past the model's last one are cut to 78, so 70..78 lasts 800 ms and `turn(800)` ends
    // it.
    view->ActorPlayAnimation(a, 70, 200, false);  // ends at 78
    turn(800);
    EXPECT_FALSE(view->ActorIsAnimating(a));
    EXPECT_FLOAT_EQ(shownFrame(a), 78 * 4.0f);
    // A reversed range is played in rising order, and it starts on its lower end at once.
    view->ActorPlayAnimation(a, 18, 1, true);  // reversed: plays 1..18
    EXPECT_FLOAT_EQ(shownFrame(a), 1 * 4.0f);
}

TEST_F(AnimationTest, APausedViewHoldsItsAnimations) {
    const int a = addFigure();
    // After 300 ms the swing is on 43. While paused, 5000 ms change nothing. Then 300 + 600 = 900
    // ms of unpaused time passes the 800 ms the swing needs, so it has ended.
    view->ActorPlayAnimation(a, 40, 48, false);
    turn(300);
    view->SetPaused(true);
    turn(5000);
    EXPECT_TRUE(view->ActorIsAnimating(a)) << "the blow is frozen mid-swing";
    EXPECT_FLOAT_EQ(shownFrame(a), 43 * 4.0f);
    view->SetPaused(false);
    turn(600);
    EXPECT_FALSE(view->ActorIsAnimating(a));
}

TEST_F(AnimationTest, HandlesThatNameNoActorAreNeverAnimating) {
    // An enemy that is not present asks about actor 0 every tick.
    EXPECT_FALSE(view->ActorIsAnimating(0));
    EXPECT_FALSE(view->ActorIsAnimating(99));
    // Playing on handle 0 must be ignored, not fail.
    view->ActorPlayAnimation(0, 0, 18, true);
    const int a = addFigure();
    view->ActorPlayAnimation(a, 0, 18, true);
    // A deleted handle reports not animating, like one never made.
    view->ActorDelete(a);
    EXPECT_FALSE(view->ActorIsAnimating(a));
}

TEST_F(AnimationTest, StaticMeshActorsDoNotAnimate) {
    // Kind 3 takes a scale argument. Its node is checked only for the scale, since playing a range
    // on it must leave it not animating.
    const int a = view->AddActor(3, figure, 0, 0, 0, 2.0f);
    view->ActorPlayAnimation(a, 0, 18, true);
    EXPECT_FALSE(view->ActorIsAnimating(a));
    EXPECT_FLOAT_EQ(view->actorNode(a)->getScale().X, 2.0f);
}

TEST_F(AnimationTest, AStillActorKeepsTheFirstFrameWhileAnAnimatedOneOfItsModelMoves) {
    // MD2 frames share one buffer that an animated actor rewrites as it plays.
    const int still = view->AddActor(1, figure, 50, 0, 0);
    const int other = view->AddActor(1, figure, 80, 0, 0);
    // Reads the first vertex of a still actor's mesh through `IMeshSceneNode`.
    const auto firstVertex = [&](int actor) {
        auto* node = static_cast<irr::scene::IMeshSceneNode*>(view->actorNode(actor));
        return node->getMesh()->getMeshBuffer(0)->getPosition(0);
    };
    const irr::core::vector3df before = firstVertex(still);
    const int runner = addFigure();
    view->ActorPlayAnimation(runner, 40, 48, false);
    turn(400);
    auto* animated = static_cast<irr::scene::IAnimatedMeshSceneNode*>(view->actorNode(runner));
    // Looks up the mesh for the runner's current frame, to prove the swing really moved the vertex
    // before the still actors are compared.
    ASSERT_NE(animated->getMesh()->getMesh(static_cast<irr::s32>(animated->getFrameNr()))->getMeshBuffer(0)->getPosition(0),
              before)
        << "the swing moves the figure's first vertex";
    // Both still actors of the same model keep the vertex they had before the runner played.
    EXPECT_EQ(firstVertex(still), before);
    EXPECT_EQ(firstVertex(other), before);
}

}  // namespace
}  // namespace tv
