// The player's camera and walking actors against faces and solid actors, on the null driver.
#include <irrlicht.h>

#include "support/NullView.h"

namespace tv {
namespace {

using testsupport::NullViewTest;

// Corners clockwise seen from the side that is solid.
const FaceCorners kFloor = {-50, 0, 50, 50, 0, 50, 50, 0, -50, -50, 0, -50};
// A wall across x = 20, solid toward -x (where the player starts).
const FaceCorners kWall = {20, 20, 50, 20, 20, -50, 20, 0, -50, 20, 0, 50};
// One set of texture coordinates shared by every face in these tests.
const FaceUV kUV = {0, 0, 1, 0, 1, 1};

// Every test starts on a 100 x 100 floor at y = 0 with a wall across x = 20. The wall's handle is
// kept so that tests can change its flags.
class CollisionTest : public NullViewTest {
protected:
    void SetUp() override {
        NullViewTest::SetUp();
        view->AddFace(kFloor, 0, 0, kUV, 0);
        wall = view->AddFace(kWall, 0, 0, kUV, 0);
    }
    // Moves the camera by `speed` per call, `steps` times, and returns only the final x, because
    // the tests walk along x.
    float walk(float speed, int steps) {
        for (int i = 0; i < steps; ++i) view->CameraMove(speed);
        float x, y, z;
        view->CameraGetPosition(x, y, z);
        return x;
    }
    float eyeY() {
        float x, y, z;
        view->CameraGetPosition(x, y, z);
        return y;
    }
    int wall = 0;
};

TEST_F(CollisionTest, AWallStopsThePlayerAndRaisesCameraCollision) {
    view->CameraSetPosition(0, 10, 0);
    view->CameraSetRotation(0, 0);  // heading 0 looks along +x
    // Fifteen unit steps along +x end at 15, with the wall still 5 away.
    const float x = walk(1, 15);
    EXPECT_NEAR(x, 15, 0.1f) << "open floor";
    EXPECT_EQ(events.collisions, 0);
    // Twenty more steps would reach 35. The camera stops at 17, three short of the wall at 20, and
    // from then on each blocked step raises CameraCollision.
    EXPECT_NEAR(walk(1, 20), 20 - 3, 0.2f) << "stopped by the wall, a body's radius short of it";
    EXPECT_GT(events.collisions, 0);
    EXPECT_NEAR(eyeY(), 10, 0.2f) << "standing on the floor";
    const int before = events.collisions;
    // Five steps back from 17 end near 12, and they raise no further collisions.
    EXPECT_LT(walk(-1, 5), 13) << "backing away is free";
    EXPECT_EQ(events.collisions, before);
}

TEST_F(CollisionTest, ThePlayerClimbsLowStepsButNotHighOnes) {
    struct Case {
        float rise;
        bool climbs;
    };
    for (const Case& c : {Case{1.5f, true}, Case{2.0f, true}, Case{3.0f, false}}) {
        SCOPED_TRACE(c.rise);
        // Each case starts a new scene, so the floors and risers of earlier cases do not stay
        // behind.
        view->Initialise(true, false, 0, 0, 32);
        view->AddFace(kFloor, 0, 0, kUV, 0);
        // A raised floor from x = 10 with its riser facing the player.
        view->AddFace({10, c.rise, 50, 19, c.rise, 50, 19, c.rise, -50, 10, c.rise, -50}, 0, 0, kUV, 0);
        // The riser stands at x = 10, with its corners ordered so that its solid side faces -x,
        // toward the player.
        view->AddFace({10, c.rise, 50, 10, c.rise, -50, 10, 0, -50, 10, 0, 50}, 0, 0, kUV, 0);
        view->CameraSetPosition(0, 10, 0);
        // Thirty half steps could reach x = 15. Ending beyond 11 means the player got past the
        // riser at 10 and onto the raised floor.
        const float x = walk(0.5f, 30);
        EXPECT_EQ(x > 11, c.climbs) << "ended at x " << x;
        if (c.climbs) {
            // A climbed step raises the eye by the step's height over the usual 10.
            EXPECT_NEAR(eyeY(), 10 + c.rise, 0.3f);
        }
    }
}

TEST_F(CollisionTest, GravityBringsThePlayerDownToTheFloor) {
    view->CameraSetPosition(0, 40, 0);
    // Sixty moves of zero length let gravity pull the camera from 40 down to the floor.
    for (int i = 0; i < 60; ++i) view->CameraMove(0);
    EXPECT_NEAR(eyeY(), engine3d::kEyeHeight, 0.2f);
    EXPECT_EQ(events.collisions, 0) << "landing is no collision";
}

TEST_F(CollisionTest, FaceFlagsDecideWhatStopsThePlayer) {
    struct Case {
        const char* name;
        bool twoSided, passable;
        float startX, heading;
        bool blocked;
    };
    const Case cases[] = {
        {"one-sided, from the front", false, false, 0, 0, true},
        {"one-sided, from behind", false, false, 40, 180, false},
        {"two-sided, from behind", true, false, 40, 180, true},
        {"passable, from the front", false, true, 0, 0, false},
        {"passable and two-sided, from behind", true, true, 40, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flag1 is driven from `twoSided` and Flag2 from `passable`, on the same wall in every
        // case.
        view->FaceSetFlag1(wall, c.twoSided);
        view->FaceSetFlag2(wall, c.passable);
        // From the front the player starts at 0 and looks along +x. From behind it starts at 40
        // and looks along -x. Either way, thirty unit steps would cross x = 20 unless something
        // stops them.
        view->CameraSetPosition(c.startX, 10, 0);
        view->CameraSetRotation(c.heading, 0);
        // Collisions are reset so that one case's count does not carry into the next.
        events.collisions = 0;
        const float x = walk(1, 30);
        // The wall was crossed if the start and the end lie on different sides of x = 20.
        const bool crossed = (c.startX < 20) != (x < 20);
        EXPECT_EQ(!crossed, c.blocked) << "ended at x " << x;
        EXPECT_EQ(events.collisions > 0, c.blocked);
    }
}

TEST_F(CollisionTest, SolidActorsStopThePlayerAndGhostsDoNot) {
    const int actor = view->AddActor(2, figure, 10, 6, 0);  // 4 wide: x 8 to 12
    view->CameraSetPosition(0, 10, 0);
    // The camera stops at 5: the actor's near side at 8, less the body's radius of 3.
    EXPECT_NEAR(walk(1, 15), 8 - 3, 0.3f);
    EXPECT_GT(events.collisions, 0);

    view->ActorSetGhost(actor, true);
    events.collisions = 0;
    // From 5, twenty-five steps would reach 30. A ghost lets the camera through, so only the wall
    // stops it, at 17.
    EXPECT_NEAR(walk(1, 25), 17, 0.3f) << "through the ghost, up to the wall";
    view->ActorSetGhost(actor, false);
    view->ActorDelete(actor);
    // With the actor deleted, a walk from 0 again ends at 17.
    view->CameraSetPosition(0, 10, 0);
    EXPECT_NEAR(walk(1, 25), 17, 0.3f) << "a deleted actor is gone from collision";
}

TEST_F(CollisionTest, InvisibleActorsStillBlockUnlessTheyAreGhosts) {
    const int actor = view->AddActor(2, figure, 10, 6, 0);
    view->ActorSetVisible(actor, false);
    view->CameraSetPosition(0, 10, 0);
    // Hiding an actor does not take it out of collision: the walk still stops short of its near
    // side at 8.
    EXPECT_LT(walk(1, 15), 8);
}

TEST_F(CollisionTest, GroundedActorsWalkAgainstWallsAndFallOntoFloors) {
    const int actor = view->AddActor(2, figure, 0, 30, 0);
    // Mode 1 is the grounded mode: the actor falls and is stopped.
    view->ActorSetMode(actor, 1);
    // Steps of zero length let the actor fall from 30 until its feet rest on the floor.
    for (int i = 0; i < 60; ++i) view->ActorMoveForward(actor, 0);
    float x, y, z;
    view->ActorGetPosition(actor, x, y, z);
    EXPECT_NEAR(y, 6, 0.2f) << "feet on the floor (the model's origin is 6 above its feet)";
    // Forty unit steps would reach 40. The actor stops at 18, its half width of 2 short of the
    // wall at 20.
    for (int i = 0; i < 40; ++i) view->ActorMoveForward(actor, 1);
    view->ActorGetPosition(actor, x, y, z);
    EXPECT_NEAR(x, 18, 0.3f) << "half the model's width short of the wall";
    EXPECT_EQ(events.collisions, 0) << "only the player raises CameraCollision";

    view->ActorSetMode(actor, 0);  // free actors go where they are sent
    // In mode 0, ten steps from 18 go straight through the wall to 28.
    for (int i = 0; i < 10; ++i) view->ActorMoveForward(actor, 1);
    view->ActorGetPosition(actor, x, y, z);
    EXPECT_NEAR(x, 28, 0.3f);
}

TEST_F(CollisionTest, GhostActorsWalkThroughWalls) {
    const int actor = view->AddActor(2, figure, 0, 6, 0);
    view->ActorSetMode(actor, 1);
    view->ActorSetGhost(actor, true);
    // A grounded ghost goes through the wall: thirty steps land it at exactly 30.
    for (int i = 0; i < 30; ++i) view->ActorMoveForward(actor, 1);
    float x, y, z;
    view->ActorGetPosition(actor, x, y, z);
    EXPECT_NEAR(x, 30, 0.01f);
}

}  // namespace
}  // namespace tv
