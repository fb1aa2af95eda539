#include "level/LevelFrame.h"

#include "level/EnemyMovement.h"
#include "level/LevelContext.h"
#include "level/MainLoop.h"
#include "level/PlayerCombat.h"
#include "level/TickAccounting.h"
#include "level/Triggers.h"
#include "platform/Engine3D.h"

namespace tv {

namespace {

// The camera's new position becomes the accepted one unless it rose too far in one frame.
void AcceptPosition(LevelContext& ctx) {
    LevelRuntimeState& p = ctx.level;
    float x = 0, y = 0, z = 0;
    ctx.engine.CameraGetPosition(x, y, z);
    if (y - p.playerY > PLAYER_MAX_STEP_UP) {
        ctx.engine.CameraSetPosition(p.playerX, p.playerY, p.playerZ);
        return;
    }
    p.playerX = x, p.playerY = y, p.playerZ = z;
}

void MovePlayer(LevelContext& ctx) {
    Engine3D& engine = ctx.engine;
    const Single speed = ctx.quest.level.header.playerSpeed;
    const bool forward = ctx.keyDown(KEY_FORWARD), backward = ctx.keyDown(KEY_BACKWARD);
    if (forward) engine.CameraMove(speed);
    if (backward) engine.CameraMove(-speed);
    if (ctx.keyDown(KEY_TURN)) engine.CameraTurn(PLAYER_TURN_PER_FRAME, 0);
    if (ctx.keyDown(KEY_TURN_OTHER)) engine.CameraTurn(-PLAYER_TURN_PER_FRAME, 0);
    // Standing still still lets gravity act.
    if (!forward && !backward) engine.CameraMove(0);
}

// True once per press: the key went down since the last look, whether it is still held
// or already up again (a tap between two frames).
bool Pressed(LevelContext& ctx, KeyAction action, PressLatch& latch) {
    const unsigned presses = ctx.pressCount(action);
    const bool held = ctx.keyDown(action);
    const bool pressed = presses != latch.presses || (held && !latch.held);
    latch = {held, presses};
    return pressed;
}

void See(LevelContext& ctx, KeyAction action, PressLatch& latch) { latch = {ctx.keyDown(action), ctx.pressCount(action)}; }

// Returns false when a trigger or a blow ran a node and the frame ends.
bool PlayerInput(LevelContext& ctx) {
    LevelRuntimeState& level = ctx.level;
    // A collision raised by this frame's moves suppresses the footsteps of its ticks.
    level.collided = false;
    AcceptPosition(ctx);
    MovePlayer(ctx);

    if (Pressed(ctx, KEY_USE, level.useLatch)) {
        if (auto trigger = TriggerReached(ctx, ctx.quest.level.actionTriggers)) {
            FireTrigger(ctx, *trigger);
            return false;
        }
    }
    if (Pressed(ctx, KEY_ATTACK, level.attackLatch)) {
        CharacterState& c = ctx.character;
        if (c.weaponCharge == c.weaponDelay) {
            PlayerBlow(ctx);
            if (ctx.quest.nodeChanged) return false;
            c.weaponCharge = 0;
        }
    }
    if (Pressed(ctx, KEY_CAST, level.castLatch)) {
        spl(ctx);
        if (ctx.quest.nodeChanged) return false;
    }
    MoveEnemies(ctx);
    return true;
}

// Returns false when a cutscene at the start point began and the frame ends.
bool WarmUp(LevelContext& ctx, std::uint32_t nowMs) {
    if (auto trigger = TriggerReached(ctx, ctx.quest.level.locationTriggers, true)) {
        ctx.engine.SetPaused(true);
        ctx.nodes.RunQuestNode(trigger->targetNode, trigger->targetX, trigger->targetY, trigger->targetZ,
                               trigger->targetHeading);
        ctx.quest.lastTick = static_cast<Long>(nowMs);
        if (ctx.cutscene) ctx.cutscene->RunCutsceneFrame();
        return false;
    }
    ctx.engine.CameraMove(0);
    ++ctx.level.warmUp;
    ctx.quest.lastTick = static_cast<Long>(nowMs);
    for (const EnemyRecord& e : ctx.quest.level.enemies)
        if (e.present) ctx.engine.ActorMoveForward(e.actor, 0);
    return true;
}

// The partner's messages are handled on every frame of play, not only on the level's
// ticks: a position moves the avatar on the first frame after it arrives.
void HearPartner(LevelContext& ctx) {
    if (ctx.session && ctx.session->multiplayerActive()) ctx.session->PumpSessionMessages();
}

void RunTicks(LevelContext& ctx, std::uint32_t nowMs) {
    QuestRunnerState& quest = ctx.quest;
    quest.frameTime = FrameTimeHundredths(nowMs, quest.lastTick);
    quest.lastTick = static_cast<Long>(nowMs);
    const int ticks = TakeTicks(ctx.level.tickAccumulator, quest.frameTime);
    if (ctx.level.warmUp < WARM_UP_FRAMES) return;
    for (int i = 0; i < ticks; ++i) mloop(ctx);
}

}  // namespace

void ForgetPresses(LevelContext& ctx) {
    LevelRuntimeState& level = ctx.level;
    See(ctx, KEY_USE, level.useLatch);
    See(ctx, KEY_ATTACK, level.attackLatch);
    See(ctx, KEY_CAST, level.castLatch);
}

void RunFrame(LevelContext& ctx, std::uint32_t nowMs) {
    if (ctx.quest.paused) return;
    const bool inPlay = !ctx.level.cutsceneActive && !ctx.level.playerDead && ctx.level.warmUp >= WARM_UP_FRAMES;
    if (!inPlay) ForgetPresses(ctx);
    if (ctx.level.cutsceneActive) {
        if (ctx.cutscene) ctx.cutscene->RunCutsceneFrame();
    } else if (!ctx.level.playerDead) {
        if (inPlay) HearPartner(ctx);
        const bool goOn = inPlay ? PlayerInput(ctx) : WarmUp(ctx, nowMs);
        if (!goOn) return;
    }
    RunTicks(ctx, nowMs);
}

}  // namespace tv
