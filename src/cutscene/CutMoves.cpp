/*
 * Runs the five kinds of timed cutscene move. A Start function is called when the script reaches a
 * move command. It ends the moves the new one replaces, reads the object's current place and
 * angles from the engine, activates the record and works out the per-unit changes toward the
 * target. After that, AdvanceCutMoves runs once per frame. It adds cut.cutStep to each active
 * move's elapsed time and then either steps the move or completes it. All progress lives in the
 * move records, and the shared cut.scriptHeld flag is what keeps the script waiting.
 */
#include "cutscene/CutMoves.h"

#include <cmath>

#include "platform/Engine3D.h"

namespace tv {

namespace {

// The hold is set to this move's own wait flag, so starting a move without wait sets scriptHeld to
// false.
void Activate(CutsceneState& cut, CutMoveProgress& progress, bool wait) {
    progress.active = true;
    cut.scriptHeld = wait;
}

// --- completion: the object on its target ---

void Complete(CutsceneContext& ctx, CutCamMove& m) {
    // Completion places the object on the stored target instead of adding a last share, so
    // rounding built up over the steps and the overshoot of the final frame both vanish.
    m.active = false;
    ctx.cut.scriptHeld = false;
    ctx.engine.CameraSetPosition(m.spot.x, m.spot.y, m.spot.z);
    ctx.engine.CameraSetRotation(m.look.heading, m.look.pitch);
}

void Complete(CutsceneContext& ctx, CutActorMove& m) {
    m.active = false;
    ctx.cut.scriptHeld = false;
    ctx.engine.ActorSetPosition(m.handle, m.spot.x, m.spot.y, m.spot.z);
    ctx.engine.ActorSetRotation(m.handle, m.rx, m.ry, m.rz);
    // When the lookup finds an enemy record, its last position is read back from the engine after
    // placing the actor, so the record matches where the actor now stands.
    if (EnemyRecord* e = ctx.enemy(m.enemy)) ctx.engine.ActorGetPosition(m.handle, e->lastX, e->lastY, e->lastZ);
}

void Complete(CutsceneContext& ctx, CutSpriteMove& m) {
    m.active = false;
    // Only a waiting sprite move releases the script.
    if (m.wait) ctx.cut.scriptHeld = false;
    ctx.engine.SpriteSetPosition(m.sprite, m.spot.x, m.spot.y, m.spot.z);
}

void Complete(CutsceneContext& ctx, CutLightMove& m) {
    m.active = false;
    ctx.cut.scriptHeld = false;
    ctx.engine.LightSetPosition(m.light, m.spot.x, m.spot.y, m.spot.z);
    ctx.engine.LightSetColour(m.light, m.bTo, m.cTo, m.dTo);
    ctx.engine.LightSetRange(m.light, m.aTo);
}

void Complete(CutsceneContext& ctx, CutSceneMoveFog& m) {
    m.active = false;
    ctx.cut.scriptHeld = false;
    ctx.engine.SetFog(true, m.densityTo, m.c1To, m.c2To, m.c3To);
}

// --- steps: the value read back from the engine plus this frame's share ---

// Adds this frame's share of a move's position change to a place read back from the engine.
template <class Move>
void AddStep(const CutsceneContext& ctx, const Move& m, float& x, float& y, float& z) {
    // With cutStep 2 and perUnitX 0.5, an x read back as 10 becomes 11. Because the start is read
    // back every frame, any other change made to the object in between is kept rather than
    // overwritten.
    const Single s = ctx.cut.cutStep;
    x += s * m.perUnitX;
    y += s * m.perUnitY;
    z += s * m.perUnitZ;
}

void Step(CutsceneContext& ctx, CutCamMove& m) {
    Engine3D& e = ctx.engine;
    const Single s = ctx.cut.cutStep;
    float x = 0, y = 0, z = 0, h = 0, p = 0;
    e.CameraGetPosition(x, y, z);
    AddStep(ctx, m, x, y, z);
    e.CameraSetPosition(x, y, z);
    // Heading and pitch advance from the engine's current angles with no wrapping here, because
    // StartCamMove already took the per-unit turn the shorter way.
    e.CameraGetRotation(h, p);
    e.CameraSetRotation(h + s * m.perUnitHeading, p + s * m.perUnitPitch);
    // The field of view alone is computed from its start value.
    if (m.perUnitFov != 0) e.SetViewRange(CAMERA_VIEW_RANGE, m.fovFrom + m.elapsed * m.perUnitFov);
}

void Step(CutsceneContext& ctx, CutActorMove& m) {
    Engine3D& e = ctx.engine;
    const Single s = ctx.cut.cutStep;
    float x = 0, y = 0, z = 0;
    e.ActorGetPosition(m.handle, x, y, z);
    AddStep(ctx, m, x, y, z);
    e.ActorSetPosition(m.handle, x, y, z);
    e.ActorGetRotation(m.handle, x, y, z);
    e.ActorSetRotation(m.handle, x + s * m.perUnitRx, y + s * m.perUnitRy, z + s * m.perUnitRz);
}

void Step(CutsceneContext& ctx, CutSpriteMove& m) {
    float x = 0, y = 0, z = 0;
    ctx.engine.SpriteGetPosition(m.sprite, x, y, z);
    AddStep(ctx, m, x, y, z);
    ctx.engine.SpriteSetPosition(m.sprite, x, y, z);
}

void Step(CutsceneContext& ctx, CutLightMove& m) {
    Engine3D& e = ctx.engine;
    const Single s = ctx.cut.cutStep;
    float x = 0, y = 0, z = 0;
    e.LightGetPosition(m.light, x, y, z);
    AddStep(ctx, m, x, y, z);
    e.LightSetPosition(m.light, x, y, z);
    // Range and colour are not read back: the From fields hold the light's current values and grow
    // by one share per step, so aFrom 10 with perUnitA 0.5 and cutStep 2 gives a range of 11.
    m.aFrom += s * m.perUnitA;
    m.bFrom += s * m.perUnitB;
    m.cFrom += s * m.perUnitC;
    m.dFrom += s * m.perUnitD;
    e.LightSetColour(m.light, m.bFrom, m.cFrom, m.dFrom);
    e.LightSetRange(m.light, m.aFrom);
}

void Step(CutsceneContext& ctx, CutSceneMoveFog& m) {
    const Single s = ctx.cut.cutStep;
    // As with the light, the From fields are the fog's running values; the engine's fog is only
    // written, never read.
    m.c1From += s * m.perUnitC1;
    m.c2From += s * m.perUnitC2;
    m.c3From += s * m.perUnitC3;
    m.densityFrom += s * m.perUnitDensity;
    ctx.engine.SetFog(true, m.densityFrom, m.c1From, m.c2From, m.c3From);
}

template <class Move>
void AdvanceKind(CutsceneContext& ctx) {
    // Elapsed grows before the check. A move of duration 10 with cutStep 4 steps at 4 and at 8,
    // then completes at 12 on its exact target instead of taking a third step.
    for (Move& m : ctx.cut.script.table<Move>()) {
        if (!m.active) continue;
        m.elapsed += ctx.cut.cutStep;
        if (m.elapsed >= m.duration)
            Complete(ctx, m);
        else
            Step(ctx, m);
    }
}

// The change per time unit. A duration so small that the share overflows gives none: the
// move then simply arrives at its first step.
Single PerUnit(Single change, Single duration) {
    // Each Start completes a move of duration 0 or less before calling this, so duration is
    // positive here. A change of 1 over a duration of 1e-39 gives infinity, which becomes 0; a NaN
    // share also becomes 0.
    const Single perUnit = change / duration;
    return std::isfinite(perUnit) ? perUnit : 0;
}

// Per-unit changes toward the target from where the object stands.
void PerUnitToward(const CutSpot& target, Single fromX, Single fromY, Single fromZ, Single duration, Single& x,
                   Single& y, Single& z) {
    x = PerUnit(target.x - fromX, duration);
    y = PerUnit(target.y - fromY, duration);
    z = PerUnit(target.z - fromZ, duration);
}

}  // namespace

// One correction each way, so inputs from -540 to 540 end between -180 and 180: 270 gives -90,
// -200 gives 160, and 180 stays 180.
Single ShorterTurn(Single degrees) {
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

Single ShorterWholeTurn(Single degrees) {
    // The difference is rounded to a whole degree, brought inside (-360, 360) by fmod (which keeps
    // the sign), then taken the shorter way: 370.4 gives 370, then 10; -350 stays -350, then
    // becomes 10.
    return ShorterTurn(std::fmod(std::nearbyint(degrees), 360.0f));
}

void StartCamMove(CutsceneContext& ctx, CutCamMove& m) {
    Engine3D& e = ctx.engine;
    // Every running camera move ends where it stands, so two moves never add to the camera in the
    // same frame.
    EndAllCutMoves<CutCamMove>(ctx.cut.script);
    e.CameraGetPosition(m.fromX, m.fromY, m.fromZ);
    float h0 = 0, p0 = 0;
    e.CameraGetRotation(h0, p0);
    // The angles are read after ending the older move, so KEEP_ANGLES_MARKER keeps the view
    // wherever that move left it.
    if (m.look.heading == KEEP_ANGLES_MARKER) m.look = {h0, p0};
    Activate(ctx.cut, m, m.wait);
    // A move of duration 0 or less is activated and completed in the same call, so the camera is
    // placed and the hold is released at once.
    if (m.duration <= 0) {
        // At once: the field of view goes straight to where the move would take it.
        if (m.fovTo != m.fovFrom) e.SetViewRange(CAMERA_VIEW_RANGE, m.fovTo);
        return Complete(ctx, m);
    }
    PerUnitToward(m.spot, m.fromX, m.fromY, m.fromZ, m.duration, m.perUnitX, m.perUnitY, m.perUnitZ);
    m.perUnitFov = PerUnit(m.fovTo - m.fovFrom, m.duration);
    // From heading 350 to 10 the raw change is -340, which ShorterTurn makes 20; over a duration
    // of 40 the heading then grows by 0.5 per unit.
    m.perUnitHeading = PerUnit(ShorterTurn(m.look.heading - h0), m.duration);
    m.perUnitPitch = PerUnit(ShorterTurn(m.look.pitch - p0), m.duration);
}

void StartActorMove(CutsceneContext& ctx, CutActorMove& m, const CutActor& actor) {
    Engine3D& e = ctx.engine;
    m.handle = actor.handle;
    m.enemy = actor.enemy;
    // Only moves on the same engine actor end, so different actors can move together. The handle
    // is copied in first because this filter compares handles.
    EndCutMoves<CutActorMove>(ctx.cut.script, [&](const CutActorMove& other) { return other.handle == m.handle; });
    e.ActorGetPosition(m.handle, m.fromX, m.fromY, m.fromZ);
    float r1 = 0, r2 = 0, r3 = 0;
    e.ActorGetRotation(m.handle, r1, r2, r3);
    // The comma operator makes all three assignments one statement under the if, so the marker
    // keeps every current angle.
    if (m.rx == KEEP_ANGLES_MARKER) m.rx = r1, m.ry = r2, m.rz = r3;
    Activate(ctx.cut, m, m.wait);
    if (m.duration <= 0) return Complete(ctx, m);
    PerUnitToward(m.spot, m.fromX, m.fromY, m.fromZ, m.duration, m.perUnitX, m.perUnitY, m.perUnitZ);
    // Current ry 10 and target 350 give -340, which turns into a whole-degree turn of 20.
    m.perUnitRy = PerUnit(ShorterWholeTurn(m.ry - r2), m.duration);
    m.perUnitRx = PerUnit(ShorterWholeTurn(m.rx - r1), m.duration);
    m.perUnitRz = PerUnit(ShorterWholeTurn(m.rz - r3), m.duration);
}

void StartSpriteMove(CutsceneContext& ctx, CutSpriteMove& m) {
    // Only earlier moves of the same sprite end; other sprites keep moving.
    EndCutMoves<CutSpriteMove>(ctx.cut.script, [&](const CutSpriteMove& other) { return other.sprite == m.sprite; });
    ctx.engine.SpriteGetPosition(m.sprite, m.fromX, m.fromY, m.fromZ);
    Activate(ctx.cut, m, m.wait);
    if (m.duration <= 0) return Complete(ctx, m);
    PerUnitToward(m.spot, m.fromX, m.fromY, m.fromZ, m.duration, m.perUnitX, m.perUnitY, m.perUnitZ);
}

void StartLightMove(CutsceneContext& ctx, CutLightMove& m) {
    EndCutMoves<CutLightMove>(ctx.cut.script, [&](const CutLightMove& other) { return other.light == m.light; });
    ctx.engine.LightGetPosition(m.light, m.fromX, m.fromY, m.fromZ);
    Activate(ctx.cut, m, m.wait);
    if (m.duration <= 0) return Complete(ctx, m);
    PerUnitToward(m.spot, m.fromX, m.fromY, m.fromZ, m.duration, m.perUnitX, m.perUnitY, m.perUnitZ);
    // The light's colour and range are not set now; the first step sets them.
    m.perUnitA = PerUnit(m.aTo - m.aFrom, m.duration);
    m.perUnitB = PerUnit(m.bTo - m.bFrom, m.duration);
    m.perUnitC = PerUnit(m.cTo - m.cFrom, m.duration);
    m.perUnitD = PerUnit(m.dTo - m.dFrom, m.duration);
}

void StartFogMove(CutsceneContext& ctx, CutSceneMoveFog& m) {
    EndAllCutMoves<CutSceneMoveFog>(ctx.cut.script);
    Activate(ctx.cut, m, m.wait);
    if (m.duration <= 0) return Complete(ctx, m);
    m.perUnitC1 = PerUnit(m.c1To - m.c1From, m.duration);
    m.perUnitC2 = PerUnit(m.c2To - m.c2From, m.duration);
    m.perUnitC3 = PerUnit(m.c3To - m.c3From, m.duration);
    m.perUnitDensity = PerUnit(m.densityTo - m.densityFrom, m.duration);
    // The fog is set to the script's start values at once, so the first step begins from them;
    // nothing is read back from the engine.
    ctx.engine.SetFog(true, m.densityFrom, m.c1From, m.c2From, m.c3From);
}

void AdvanceCutMoves(CutsceneContext& ctx) {
    // Kinds run in this fixed order each frame, and within a kind in table order, which is script
    // order.
    AdvanceKind<CutCamMove>(ctx);
    AdvanceKind<CutActorMove>(ctx);
    AdvanceKind<CutSpriteMove>(ctx);
    AdvanceKind<CutLightMove>(ctx);
    AdvanceKind<CutSceneMoveFog>(ctx);
}

}  // namespace tv
