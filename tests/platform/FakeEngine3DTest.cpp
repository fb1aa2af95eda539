// The engine's test double: the scene model that logic tests look at.
#include "platform/fake/FakeEngine3D.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Counts each callback. Its overlay draws two texts per turn, so a drawn overlay shows up as two
// entries.
struct Recorder : Engine3DEvents {
    FakeEngine3D* engine = nullptr;
    int ready = 0, frames = 0, collisions = 0;
    void Ready() override { ++ready; }
    void Frame() override { ++frames; }
    void CameraCollision(int) override { ++collisions; }
    void DrawOverlay() override {
        // What the game screen draws: the HP figure, shadow first.
        engine->SetTextColour(0);
        engine->DrawText("HP:40/40", 52, 274);
        engine->SetTextColour(255);
        engine->DrawText("HP:40/40", 53, 275);
    }
};

// events.engine is set in SetUp before any turn, because DrawOverlay calls the engine. now is an
// absolute clock, and turn advances it by ms before running one turn.
class FakeEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.engine = &engine;
        engine.Initialise(true, false, 0, 0, 32);
    }
    Recorder events;
    FakeEngine3D engine{&events};
    std::uint32_t now = 0;
    void turn(std::uint32_t ms = 16) { engine.runTurn(now += ms); }
};

// The first turn fires Ready and Frame. Pausing, StopRendering and Terminate each stop Frame, and
// Ready never fires a second time.
TEST_F(FakeEngineTest, ReadyFramesAndPauseFollowTheRealView) {
    EXPECT_EQ(events.ready, 0);
    turn();
    EXPECT_EQ(events.ready, 1);
    EXPECT_EQ(events.frames, 1);
    engine.SetPaused(true);
    turn();
    EXPECT_EQ(events.frames, 1);
    // Two turns have each drawn two texts, yet the list holds 2, so it keeps only the latest
    // turn's overlay.
    EXPECT_EQ(engine.drawnText().size(), 2u) << "the overlay is drawn while paused";
    engine.SetPaused(false);
    engine.StopRendering();
    turn();
    EXPECT_EQ(events.frames, 1);
    engine.Terminate();
    turn();
    EXPECT_EQ(events.ready, 1);
}

// Each kind numbers its handles from 1. A deleted actor's handle is not reused (the next one is
// 2), and Initialise restarts every count.
TEST_F(FakeEngineTest, HandlesCountPerKindAndRestartWithANewScene) {
    EXPECT_EQ(engine.LoadTexture("a.bmp"), 1);
    EXPECT_EQ(engine.LoadTexture("b.bmp"), 2);
    EXPECT_EQ(engine.AddActor(2, "m.md2", 0, 0, 0), 1);
    EXPECT_EQ(engine.AddLight(1, 0, 0, 0, 500, 1, 1, 1, true), 1);
    EXPECT_EQ(engine.AddSprite(1, 0, 0, 0, 1, 1, false), 1);
    engine.ActorDelete(1);
    EXPECT_EQ(engine.AddActor(2, "m.md2", 0, 0, 0), 2);
    EXPECT_EQ(engine.actor(1), nullptr);
    EXPECT_EQ(engine.actorCount(), 1);
    engine.Initialise(true, false, 0, 0, 32);
    EXPECT_EQ(engine.AddActor(2, "m.md2", 0, 0, 0), 1);
    EXPECT_EQ(engine.LoadTexture("a.bmp"), 1);
}

TEST_F(FakeEngineTest, OneShotAnimationsEndAndLoopsDoNot) {
    // Lets Ready fire before the actor is added.
    turn();  // Ready
    const int a = engine.AddActor(2, "m.md2", 0, 0, 0);
    engine.ActorPrepareAnimation(a);
    EXPECT_FALSE(engine.ActorIsAnimating(a));
    // Frames 40 to 48 are 8 frames, 0.8 s at 10 a second. At 700 ms it is still running, and by
    // 900 ms it has ended, resting on frame 48.
    engine.ActorPlayAnimation(a, 40, 48, false);  // 0.8 s at 10 frames a second
    turn(700);
    EXPECT_TRUE(engine.ActorIsAnimating(a));
    turn(200);
    EXPECT_FALSE(engine.ActorIsAnimating(a));
    EXPECT_DOUBLE_EQ(engine.actorFrame(a), 48);
    engine.ActorPlayAnimation(a, 0, 18, true);
    turn(60000);
    EXPECT_TRUE(engine.ActorIsAnimating(a));
    EXPECT_EQ(engine.actor(a)->animation.first(), 0);
    EXPECT_EQ(engine.actor(a)->animation.last(), 18);
}

TEST_F(FakeEngineTest, TheOverlayShowsWhatWasDrawnWithItsColours) {
    turn();
    ASSERT_EQ(engine.drawnText().size(), 2u);
    // Entry 1 is the second, non-shadow text.
    EXPECT_EQ(engine.drawnText()[1].text, "HP:40/40");
    EXPECT_EQ(engine.drawnText()[1].x, 53);
    EXPECT_EQ(engine.drawnText()[1].colour, 255);
    // Colours follow the Windows 0x00BBGGRR layout: 255 is full red, and 0xFF0000 (16711680) is
    // full blue.
    EXPECT_FLOAT_EQ(engine3d::FromWindowsColour(255).r, 1);
    EXPECT_FLOAT_EQ(engine3d::FromWindowsColour(16711680).b, 1);
    EXPECT_FLOAT_EQ(engine3d::FromWindowsColour(16711680).r, 0);
}

TEST_F(FakeEngineTest, FlashesFadeOutOverTheirTime) {
    turn();
    engine.Flash(4000, 255, 0, 0);  // colour parts above 1 count as 1
    EXPECT_FLOAT_EQ(engine.flash()->colour.r, 1);
    turn(1000);
    // 1000 ms of a 4000 ms flash leaves 0.75, a straight fade. At 4000 ms the flash is gone.
    EXPECT_NEAR(engine.flashStrength(), 0.75f, 1e-3f);
    turn(3000);
    EXPECT_FALSE(engine.flash().has_value());
}

TEST_F(FakeEngineTest, CameraAndActorsShareTheRealViewsConventions) {
    // A turn of 0.25 comes back as a heading of 2.5. At heading 90, moving 10 ends at z = -10.
    engine.CameraTurn(0.25f, 0);
    float h, p;
    engine.CameraGetRotation(h, p);
    EXPECT_FLOAT_EQ(h, 2.5f);
    engine.CameraSetRotation(90, 0);
    engine.CameraMove(10);
    float x, y, z;
    engine.CameraGetPosition(x, y, z);
    EXPECT_NEAR(z, -10, 1e-4f);
    // A blocked move reports one CameraCollision and leaves the camera where it was.
    engine.setCameraBlocked(true);
    engine.CameraMove(10);
    EXPECT_EQ(events.collisions, 1);
    engine.CameraGetPosition(x, y, z);
    EXPECT_NEAR(z, -10, 1e-4f);

    const int a = engine.AddActor(2, "m.md2", 0, 0, 0);
    // The actor faces +z, so moving forward 4 ends at z = 4.
    engine.ActorLookAt(a, 0, 0, 10);
    engine.ActorMoveForward(a, 4);
    engine.ActorGetPosition(a, x, y, z);
    EXPECT_NEAR(z, 4, 1e-4f);
}

TEST_F(FakeEngineTest, KeysAndMouseObeyEnableInput) {
    EXPECT_TRUE(engine.KeyboardEnabled());
    engine.EnableInput(false, false);
    EXPECT_FALSE(engine.KeyboardEnabled());
}

TEST_F(FakeEngineTest, FaceTexCoordSpansTheTiling) {
    struct Case {
        int corner;
        float u, v;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{2, 3, 0}, Case{3, 3, 2}, Case{4, 0, 2}}) {
        float u = -1, v = -1;
        // With tiling 3 by 2, corners 1 to 4 map to (0,0), (3,0), (3,2), (0,2).
        engine.FaceTexCoord(c.corner, 3, 2, u, v);
        EXPECT_EQ(u, c.u) << c.corner;
        EXPECT_EQ(v, c.v) << c.corner;
    }
}

}  // namespace
}  // namespace tv
