/*
 * Loads cutscene scripts into a CutsceneHarness and steps its driver one frame at a time, with the
 * frame length given in hundredths of a second. It then checks what the frames leave behind:
 * engine objects such as actors, the camera, lights, sprites and fog, and the player's state in
 * `h.cut`, including `nextCommand`, `waitRemaining`, `waitCarry` and the move tables. `h.load`
 * writes the script and runs it as a quest node, so every test starts with a fresh script. The
 * cases cover WAIT timing and how an overshoot carries into the next WAIT, turning the shorter
 * way, completion of moves with zero, negative or tiny durations, and which moves hold or release
 * the script.
 */
#include <gtest/gtest.h>

#include "CutsceneHarness.h"

namespace tv::testing {
namespace {

// Frame times in hundredths of a second: one cutscene time unit is 2.5.
constexpr Single ONE_UNIT = 2.5f;

// Reads the value of character item `record`. The scripts run `SETVAR 140,1`, so the tests use
// item 140 as a flag that shows the script got past that point.
float Var(CutsceneHarness& h, int record) { return h.character.items[static_cast<std::size_t>(record)].value; }

// A frame length and the number of further frames after the WAIT has started before the SETVAR
// runs.
struct WaitCase {
    Single frameHundredths;
    int frames;
};

class CutWaitFrames : public ::testing::TestWithParam<WaitCase> {};

// WAIT 40 is 40 units of 2.5 hundredths, so 100 hundredths. At 2.5 per frame that takes 40 frames,
// at 10 it takes 10, and at 5 it takes 20. The first step, which starts the WAIT, is not counted,
// and the cap of 100 frames makes a stuck script fail rather than loop.
TEST_P(CutWaitFrames, Wait40LastsOneSecondAtAnyFrameRate) {
    CutsceneHarness h;
    h.load(Script("\"WAIT\",40\r\n\"SETVAR\",140,1\r\n"));
    h.step(GetParam().frameHundredths);  // runs the WAIT
    int frames = 0;
    while (Var(h, 140) == 0 && frames < 100) h.step(GetParam().frameHundredths), ++frames;
    EXPECT_EQ(frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(CutMoves, CutWaitFrames,
                         ::testing::Values(WaitCase{2.5f, 40}, WaitCase{10, 10}, WaitCase{5, 20}));

struct CarryCase {
    const char* name;
    Single firstWait;
    Single frameHundredths;
    Single nextWaitLeft;  // what is left of WAIT 10 once it has started
};

class CutWaitCarry : public ::testing::TestWithParam<CarryCase> {};

// With `firstWait` 1.2 and one unit per frame, the start step leaves 0.2 and the next step leaves
// -0.8. The third step starts WAIT 10 at 10 - 1 - 0.8 = 8.2. With `firstWait` 7 and 6 units per
// frame, the steps leave 1 and then -5, and that overshoot is dropped, so WAIT 10 starts at 10 - 6
// = 4.
TEST_P(CutWaitCarry, ASmallOvershootIsTakenOffTheNextWait) {
    CutsceneHarness h;
    h.load(Script("\"WAIT\"," + std::to_string(GetParam().firstWait) + "\r\n\"WAIT\",10\r\n"));
    for (int i = 0; i < 3; ++i) h.step(GetParam().frameHundredths);  // start, overshoot, next WAIT
    EXPECT_EQ(h.cut.nextCommand, 3);
    EXPECT_NEAR(h.cut.waitRemaining, GetParam().nextWaitLeft, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    CutMoves, CutWaitCarry,
    ::testing::Values(CarryCase{"OvershotBy0_8", 1.2f, ONE_UNIT, 10 - 1 - 0.8f},  // lasts 9.2 units
                      CarryCase{"OvershotBy5IsForgotten", 7, 6 * ONE_UNIT, 10 - 6}),
    [](const auto& info) { return std::string(info.param.name); });

// A WAIT of 0 does not hold the script, so the SETVAR after it runs in the same step.
TEST(CutMoves, WaitZeroCostsNoFrameAndTheCarryOutlivesItsScript) {
    CutsceneHarness h;
    h.load(Script("\"WAIT\",0\r\n\"SETVAR\",140,1\r\n"));
    h.step();
    EXPECT_FLOAT_EQ(Var(h, 140), 1);

    // `waitCarry` is set by hand and survives loading a new script. The next WAIT 10 therefore
    // starts at 10 - 1 - 2 = 7.
    h.cut.waitCarry = -2;
    h.load(Script("\"WAIT\",10\r\n"));
    h.step();
    EXPECT_FLOAT_EQ(h.cut.waitRemaining, 10 - 1 - 2);
}

// Start and target headings, and the heading expected after five of the ten units.
struct TurnCase {
    float from, to;
    float halfway;
};

class CutActorTurn : public ::testing::TestWithParam<TurnCase> {};

// 350 to 10 passes through 360, and 10 to 350 passes through 0. A turn of exactly 180 goes the
// positive way (0 to 180 is at 90 halfway), while 181 goes the other way by 179 (halfway -89.5).
// For 540.4, halfway is 90, so the turn is taken as 180, yet the actor ends at 540.4 exactly.
TEST_P(CutActorTurn, ActorsTurnTheShorterWayInWholeDegrees) {
    CutsceneHarness h;
    const int actor = h.engine.AddActor(2, "3d/rat.md2", 0, 0, 0);
    h.engine.ActorSetRotation(actor, 0, GetParam().from, 0);
    h.load(Script("\"ACTORMOVE\"," + std::to_string(actor) + ",0,0,0,0," + std::to_string(GetParam().to) +
                  ",0,10,#TRUE#\r\n"));
    // One step starts the move and five more advance it five units.
    for (int i = 0; i < 6; ++i) h.step();  // the start and five of ten units
    EXPECT_NEAR(h.actor(actor).rotation.y, GetParam().halfway, 1e-3);
    h.stepsToEnd();
    EXPECT_FLOAT_EQ(h.actor(actor).rotation.y, GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(CutMoves, CutActorTurn,
                         ::testing::Values(TurnCase{350, 10, 360}, TurnCase{10, 350, 0}, TurnCase{0, 180, 90},
                                           TurnCase{0, 181, -89.5f}, TurnCase{0, 540.4f, 90}));

// The value .54321 in the actor's first angle keeps all its angles. In the camera's heading, the
// same value keeps both heading and pitch, so the pitch of 80 in the script is ignored. The actor
// moves without waiting and the camera move waits, both over 4 units.
TEST(CutMoves, KeepAnglesMarkerMovesWithoutTurning) {
    CutsceneHarness h;
    const int actor = h.engine.AddActor(2, "3d/rat.md2", 0, 0, 0);
    h.engine.ActorSetRotation(actor, 5, 100, 7);
    h.engine.CameraSetRotation(300, 10);
    h.load(Script("\"ACTORMOVE\"," + std::to_string(actor) +
                  ",10,0,0,.54321,0,0,4,#FALSE#\r\n\"CAMMOVE\",0,0,20,.54321,80,4,#TRUE#,60,60\r\n"));
    // After the start and two units, both objects are halfway: actor x is 5 of 10 and camera z is
    // 10 of 20.
    for (int i = 0; i < 3; ++i) h.step();
    EXPECT_FLOAT_EQ(h.actor(actor).position.x, 5);
    EXPECT_FLOAT_EQ(h.engine.camera().position.z, 10);
    EXPECT_FLOAT_EQ(h.engine.camera().heading, 300);
    h.stepsToEnd();
    EXPECT_FLOAT_EQ(h.actor(actor).position.x, 10);
    EXPECT_FLOAT_EQ(h.actor(actor).rotation.y, 100);
    EXPECT_FLOAT_EQ(h.actor(actor).rotation.z, 7);
    EXPECT_FLOAT_EQ(h.engine.camera().position.z, 20);
    EXPECT_FLOAT_EQ(h.engine.camera().heading, 300);
    EXPECT_FLOAT_EQ(h.engine.camera().pitch, 10);
}

// The camera heading runs 350 to 10 over 10 units. Halfway it reads about 0 rather than 360,
// unlike the actor's rotation in the turn cases.
TEST(CutMoves, CameraTurnsTheShorterWayAcrossNorth) {
    CutsceneHarness h;
    h.engine.CameraSetRotation(350, 0);
    h.load(Script("\"CAMMOVE\",0,0,0,10,0,10,#TRUE#,60,60\r\n"));
    for (int i = 0; i < 6; ++i) h.step();
    EXPECT_NEAR(h.engine.camera().heading, 0, 1e-3);
    h.stepsToEnd();
    EXPECT_FLOAT_EQ(h.engine.camera().heading, 10);
}

// The field of view is stepped only when its two values differ. For 60 to 20 over 4 units, it
// loses 10 per unit after the start step: 50 after two steps and 30 after four. The completing
// step does not set the target 20.
TEST(CutMoves, FieldOfViewStepsFromItsStartButIsNotSetAtCompletion) {
    CutsceneHarness h;
    const float before = h.engine.fieldOfView();
    h.load(Script("\"CAMMOVE\",0,0,0,0,0,4,#TRUE#,50,50\r\n"));
    h.stepsToEnd();
    EXPECT_FLOAT_EQ(h.engine.fieldOfView(), before);  // equal values leave it alone

    h.load(Script("\"CAMMOVE\",0,0,0,0,0,4,#TRUE#,60,20\r\n"));
    h.step();
    h.step();
    EXPECT_FLOAT_EQ(h.engine.fieldOfView(), 50);
    h.step();
    h.step();
    EXPECT_FLOAT_EQ(h.engine.fieldOfView(), 30);
    h.step();  // completes
    EXPECT_FALSE(h.cut.script.table<CutCamMove>()[0].active);
    EXPECT_FLOAT_EQ(h.engine.fieldOfView(), 30);
}

// The start step launches the move without holding the script. The next step reaches END, which
// ends the cutscene before the actor has moved and gives back the keyboard and actions.
TEST(CutMoves, AScriptEndingWithANonWaitingMoveEndsBeforeTheActorMoves) {
    CutsceneHarness h;
    const int actor = h.engine.AddActor(2, "3d/rat.md2", 0, 0, 0);
    h.load(Script("\"ACTORMOVE\"," + std::to_string(actor) + ",10,0,0,0,0,0,4,#FALSE#\r\n"));
    EXPECT_EQ(h.stepsToEnd(), 2);
    EXPECT_FLOAT_EQ(h.actor(actor).position.x, 0);
    EXPECT_TRUE(h.engine.KeyboardEnabled());
    EXPECT_FALSE(h.level.actionsDisabled);
}

// The camera moves 8 over 4 units and waits, so the cutscene takes 6 driver calls.
TEST(CutMoves, AScriptEndingWithAWaitingMoveEndsOnceItArrives) {
    CutsceneHarness h;
    h.load(Script("\"CAMMOVE\",8,0,0,0,0,4,#TRUE#,60,60\r\n"));
    EXPECT_EQ(h.stepsToEnd(), 6);  // start, three steps, completion, end
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, 8);
}

// Both the quick move and the CAMMOVE start on the first step, because the quick move does not
// wait. After five steps the camera has gone 4 of 10. When the actor's move completes, the script
// goes past the waiting camera to SETVAR. A completing sprite move does not, so the camera runs on
// to 10.
TEST(CutMoves, ANonWaitingActorMoveReleasesTheScriptBeforeAWaitingCameraArrivesButASpriteMoveDoesNot) {
    for (const bool sprite : {false, true}) {
        CutsceneHarness h;
        const int actor = h.engine.AddActor(2, "3d/rat.md2", 0, 0, 0);
        const int s = h.engine.AddSprite(0, 0, 0, 0, 1, 1, false);
        const std::string quick = sprite ? "\"SPRITEMOVE\"," + std::to_string(s) + ",4,0,0,4,#FALSE#\r\n"
                                         : "\"ACTORMOVE\"," + std::to_string(actor) + ",4,0,0,0,0,0,4,#FALSE#\r\n";
        h.load(Script(quick + "\"CAMMOVE\",10,0,0,0,0,10,#TRUE#,60,60\r\n\"SETVAR\",140,1\r\n"));
        for (int i = 0; i < 5; ++i) h.step();  // the quick move completes on the fifth
        EXPECT_FLOAT_EQ(Var(h, 140), sprite ? 0 : 1) << (sprite ? "sprite" : "actor");
        EXPECT_NEAR(h.engine.camera().position.x, 4, 1e-4);
        while (Var(h, 140) == 0 && h.level.cutsceneActive) h.step();
        EXPECT_FLOAT_EQ(h.engine.camera().position.x, sprite ? 10 : 4);
    }
}

// Setting a position partway through a move leaves the object where it was put. The actor's move
// record is then inactive, so the rest of the 20-unit WAIT does not move it.
TEST(CutMoves, SettingAPositionEndsTheMoveWhereItIsPut) {
    CutsceneHarness h;
    const int actor = h.engine.AddActor(2, "3d/rat.md2", 0, 0, 0);
    const int sprite = h.engine.AddSprite(0, 0, 0, 0, 1, 1, false);
    const std::string a = std::to_string(actor), s = std::to_string(sprite);
    h.load(Script("\"ACTORMOVE\"," + a + ",10,0,0,0,0,0,10,#FALSE#\r\n\"SPRITEMOVE\"," + s +
                  ",10,0,0,10,#FALSE#\r\n\"WAIT\",2\r\n\"ACTORSETPOSITION\"," + a + ",50,0,50\r\n\"SPRITEPOSITION\"," +
                  s + ",-5,0,0\r\n\"WAIT\",20\r\n"));
    h.stepsToEnd();
    EXPECT_FLOAT_EQ(h.actor(actor).position.x, 50);
    EXPECT_FLOAT_EQ(h.engine.sprite(sprite)->position.x, -5);
    EXPECT_FALSE(h.cut.script.table<CutActorMove>()[0].active);
}

// Durations of 0 and -5 complete in the start step, each with its target set, including the field
// of view (30) and the fog density. Nothing waits, so SETVAR also runs in that step.
TEST(CutMoves, ADurationOfZeroOrLessCompletesAtOnce) {
    CutsceneHarness h;
    const int actor = h.engine.AddActor(2, "3d/rat.md2", 0, 0, 0);
    h.load(Script("\"ACTORMOVE\"," + std::to_string(actor) +
                  ",7,0,0,0,90,0,0,#TRUE#\r\n\"CAMMOVE\",3,0,0,45,0,-5,#TRUE#,60,30\r\n"
                  "\"SCENEMOVEFOG\",0,0,0,0,1,1,1,.5,0,#TRUE#\r\n\"SETVAR\",140,1\r\n"));
    h.step();
    EXPECT_FLOAT_EQ(Var(h, 140), 1);  // nothing held the script
    EXPECT_FLOAT_EQ(h.actor(actor).position.x, 7);
    EXPECT_FLOAT_EQ(h.actor(actor).rotation.y, 90);
    EXPECT_FLOAT_EQ(h.engine.camera().position.x, 3);
    EXPECT_FLOAT_EQ(h.engine.camera().heading, 45);
    EXPECT_FLOAT_EQ(h.engine.fieldOfView(), 30);
    EXPECT_FLOAT_EQ(h.engine.fog().density, .5f);
}

// Two zero-length steps start the move and then leave the actor at 0. The first real step then
// puts it exactly at the target, even with a duration of 1e-38.
TEST(CutMoves, ATinyDurationArrivesAtItsFirstStepEvenAfterAFrameOfNoTime) {
    CutsceneHarness h;
    const int actor = h.engine.AddActor(2, "3d/rat.md2", 0, 0, 0);
    h.load(Script("\"ACTORMOVE\"," + std::to_string(actor) + ",30000,0,0,0,0,0,1e-38,#TRUE#\r\n"));
    h.step(0);
    h.step(0);  // a frame of no time, as the first after a trigger at the start
    EXPECT_FLOAT_EQ(h.actor(actor).position.x, 0);
    h.step();
    EXPECT_FLOAT_EQ(h.actor(actor).position.x, 30000);
}

// The light and sprite moves start without waiting, and the fog move waits, all over 4 units.
TEST(CutMoves, LightsSpritesAndFogStepToTheirTargets) {
    CutsceneHarness h;
    h.engine.AddLight(1, 0, 0, 0, 100, 1, 1, 1, true);
    const int sprite = h.engine.AddSprite(0, 0, 0, 0, 1, 1, false);
    h.load(Script("\"LIGHTMOVE\",1,8,0,0,.2,.4,.6,100,.6,.8,1,200,4,#FALSE#\r\n"  // b, d, c, a from and to
                  "\"SPRITEMOVE\"," + std::to_string(sprite) + ",0,8,0,4,#FALSE#\r\n"
                  "\"SCENEMOVEFOG\",.2,.2,.2,.01,.6,.6,.6,.05,4,#TRUE#\r\n"));
    // After the start step the light still has its added range and colour.
    h.step();  // the fog is set at once; the light waits for its first step
    EXPECT_FLOAT_EQ(h.engine.fog().density, .01f);
    EXPECT_FLOAT_EQ(h.engine.light(1)->range, 100);
    EXPECT_FLOAT_EQ(h.engine.light(1)->colour.r, 1);
    // Two more steps reach the halfway point of 4 units. The light's colour values map as b to
    // red, c to green and d to blue: b goes .2 to .6 (halfway .4), c goes .6 to 1 (.8), and d goes
    // .4 to .8 (.6). The fog density goes .01 to .05 (.03).
    h.step();
    h.step();
    EXPECT_NEAR(h.engine.light(1)->position.x, 4, 1e-4);
    EXPECT_NEAR(h.engine.light(1)->range, 150, 1e-3);
    EXPECT_NEAR(h.engine.light(1)->colour.r, .4f, 1e-4);  // b
    EXPECT_NEAR(h.engine.light(1)->colour.g, .8f, 1e-4);  // c
    EXPECT_NEAR(h.engine.light(1)->colour.b, .6f, 1e-4);  // d
    EXPECT_NEAR(h.engine.sprite(sprite)->position.y, 4, 1e-4);
    EXPECT_NEAR(h.engine.fog().density, .03f, 1e-5);
    EXPECT_NEAR(h.engine.fog().colour.r, .4f, 1e-5);
    h.stepsToEnd();
    EXPECT_FLOAT_EQ(h.engine.light(1)->position.x, 8);
    EXPECT_FLOAT_EQ(h.engine.light(1)->range, 200);
    EXPECT_FLOAT_EQ(h.engine.light(1)->colour.g, 1);
    EXPECT_FLOAT_EQ(h.engine.sprite(sprite)->position.y, 8);
    EXPECT_FLOAT_EQ(h.engine.fog().density, .05f);
}

// A handle of -1 moves the first enemy, and its last position is updated to where it arrives. A
// handle of -2 names no enemy, so that record's handle stays 0.
TEST(CutMoves, ActorMoveOfAnEnemyRemembersWhereItArrives) {
    CutsceneHarness h;
    h.addEnemy("rat.md2", 0, 0);
    h.load(Script("\"ACTORMOVE\",-1,6,1,2,0,0,0,2,#TRUE#\r\n\"ACTORMOVE\",-2,6,1,2,0,0,0,2,#TRUE#\r\n"));
    h.stepsToEnd();
    EXPECT_FLOAT_EQ(h.quest.level.enemies[0].lastX, 6);
    EXPECT_FLOAT_EQ(h.quest.level.enemies[0].lastZ, 2);
    EXPECT_EQ(h.cut.script.table<CutActorMove>()[1].handle, 0);  // no enemy 2: never started
}

}  // namespace
}  // namespace tv::testing
