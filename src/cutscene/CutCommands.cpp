/*
 * Carries out cutscene commands. ExecuteCutCommand hands an entry's parameters to a CommandRunner
 * through std::visit, which picks the overload for the command's type. Each overload changes the
 * engine, level, character or sound through the shared CutsceneContext. Commands that place
 * something end that thing's running moves first, commands that add objects draw on a per-level
 * budget, and names from the script are checked with StaysInFolder before use. Move references
 * start a move that is stored in the script's own table.
 */
#include "cutscene/CutCommands.h"

#include "common/FileLimits.h"
#include "common/Paths.h"
#include "cutscene/CutMoves.h"
#include "cutscene/EnemyProps.h"
#include "engine/SoundService.h"
#include "level/SceneBuilder.h"
#include "platform/Engine3D.h"
#include "quest/NodeRunner.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {

// An overshoot of more than this many units (a long frame) is not carried to the next WAIT.
constexpr Single MAX_WAIT_CARRY = 3;

// Runs the commands of one script entry against the game.
class CommandRunner {
public:
    // The runner holds references only and lives for one command, so everything it changes is in
    // the context.
    explicit CommandRunner(CutsceneContext& ctx) : ctx_(ctx), engine_(ctx.engine), cut_(ctx.cut) {}

    void operator()(const CutIncrementVar& c) {
        // A variable is an item record's value; an index outside the item table makes both
        // commands do nothing.
        if (Single* v = variable(c.variable)) *v += c.amount;
    }
    void operator()(const CutSetVar& c) {
        if (Single* v = variable(c.variable)) *v = c.value;
    }
    void operator()(const CutWait& c) { StartCutWait(cut_, c.duration); }
    void operator()(const CutCamPosition& c) {
        // Any running camera move is ended first, so it does not go on moving the camera away from
        // the spot set here.
        EndAllCutMoves<CutCamMove>(cut_.script);
        engine_.CameraSetPosition(c.spot.x, c.spot.y, c.spot.z);
        engine_.CameraSetRotation(c.look.heading, c.look.pitch);
        engine_.SetViewRange(CAMERA_VIEW_RANGE, c.fieldOfView);
        // The player stands where the camera was put.
        engine_.CameraGetPosition(ctx_.level.playerX, ctx_.level.playerY, ctx_.level.playerZ);
    }
    void operator()(const CutDisplayText& c) {
        cut_.caption.captionColour = c.colour;
        cut_.caption.captionText = c.text;
    }
    void operator()(const CutActorPlayAnim& c) {
        if (auto a = ResolveActor(ctx_, c.actor)) {
            engine_.ActorPrepareAnimation(a->handle);
            engine_.ActorPlayAnimation(a->handle, c.firstFrame, c.lastFrame, c.loop);
        }
    }
    void operator()(const CutActorSetPosition& c) {
        auto a = ResolveActor(ctx_, c.actor);
        if (!a) return;
        // Only this actor's moves end, matched by engine handle; an enemy's record also takes the
        // new spot, so the two agree.
        EndCutMoves<CutActorMove>(cut_.script, [&](const CutActorMove& m) { return m.handle == a->handle; });
        engine_.ActorSetPosition(a->handle, c.spot.x, c.spot.y, c.spot.z);
        if (EnemyRecord* e = ctx_.enemy(a->enemy)) e->lastX = c.spot.x, e->lastY = c.spot.y, e->lastZ = c.spot.z;
    }
    void operator()(const CutActorDelete& c) {
        // Its running moves go on, on a handle that is no longer alive.
        if (auto a = ResolveActor(ctx_, c.actor)) engine_.ActorDelete(a->handle);
    }
    void operator()(const CutActorSetVisible& c) {
        if (auto a = ResolveActor(ctx_, c.actor)) {
            engine_.ActorSetVisible(a->handle, c.visible);
            engine_.ActorSetGhost(a->handle, c.ghost);
        }
    }
    void operator()(const CutEnemySetProps& c) { ApplyEnemyProps(ctx_, c); }
    void operator()(const CutActorSetRotation& c) {
        if (auto a = ResolveActor(ctx_, c.actor)) engine_.ActorSetRotation(a->handle, c.rx, c.ry, c.rz);
    }
    void operator()(const CutFlash& c) { engine_.Flash(c.duration, c.red, c.green, c.blue); }
    void operator()(const CutAddSparks& c) {
        engine_.AddSparks(c.spot.x, c.spot.y, c.spot.z, c.count, c.spread, c.red, c.green, c.blue, c.life);
    }
    void operator()(const CutActorLookAt& c) {
        if (auto a = ResolveActor(ctx_, c.actor)) engine_.ActorLookAt(a->handle, c.spot.x, c.spot.y, c.spot.z);
    }
    void operator()(const CutCamLookAt& c) { engine_.CameraLookAt(c.spot.x, c.spot.y, c.spot.z); }
    void operator()(const CutSpriteAdd& c) {
        // Each added sprite, light or player actor counts against the level's budget, which is
        // checked before anything is made.
        if (!mayMake()) return;
        engine_.AddSprite(c.texture, c.spot.x, c.spot.y, c.spot.z, c.a, c.b, c.flag);
    }
    void operator()(const CutSpriteDelete& c) {
        // Sprite moves end before the sprite is deleted or placed; setting its alpha leaves them
        // running.
        endSpriteMoves(c.sprite);
        engine_.SpriteDelete(c.sprite);
    }
    void operator()(const CutSpritePosition& c) {
        endSpriteMoves(c.sprite);
        engine_.SpriteSetPosition(c.sprite, c.spot.x, c.spot.y, c.spot.z);
    }
    void operator()(const CutSpriteSetAlpha& c) { engine_.SpriteSetAlpha(c.sprite, c.alpha); }
    void operator()(const CutAddPlayerActor& c);
    void operator()(const CutLightAdd& c) {
        if (!mayMake()) return;
        engine_.AddLight(1, c.spot.x, c.spot.y, c.spot.z, c.a, c.b, c.c, c.d, true);
    }
    void operator()(const CutLightSetPos& c) { engine_.LightSetPosition(c.light, c.spot.x, c.spot.y, c.spot.z); }
    void operator()(const CutLightSetProps& c) {
        engine_.LightSetColour(c.light, c.b, c.c, c.d);
        engine_.LightSetRange(c.light, c.a);
    }
    void operator()(const CutLightDelete& c) { engine_.LightDelete(c.light); }
    void operator()(const CutSceneSetBg& c) {
        // A name the check refuses also leaves the colour unchanged; an empty name that passes
        // changes only the colour.
        if (!StaysInFolder(c.picture)) return;
        if (!c.picture.empty()) engine_.SetBackgroundPicture(JoinPath(ctx_.settings.folders.modelFolder, c.picture));
        engine_.SetBackgroundColour(c.red, c.green, c.blue, 1);
    }
    void operator()(const CutSceneSetFog& c) {
        // Any running fog move is ended so that the fog set here stays.
        EndAllCutMoves<CutSceneMoveFog>(cut_.script);
        engine_.SetFog(c.on, c.density, c.c1, c.c2, c.c3);
    }
    void operator()(const CutPlaySound& c) {
        // An empty name plays nothing; the name is passed to the sound service as written, without
        // being joined to the sound folder.
        if (!c.file.empty() && StaysInFolder(c.file)) ctx_.sound.PlaySound(c.file);
    }
    void operator()(const CutPlayMusic& c);
    void operator()(const CutStopMusic& c);
    void operator()(const CutLoadFile& c);

    void operator()(const CutMoveRef<CutCamMove>& r) { StartCamMove(ctx_, move(r)); }
    void operator()(const CutMoveRef<CutActorMove>& r) {
        // The move is taken by reference from the script's table, and it starts only when its
        // actor resolves.
        CutActorMove& m = move(r);
        if (auto a = ResolveActor(ctx_, m.actor)) StartActorMove(ctx_, m, *a);
    }
    void operator()(const CutMoveRef<CutSpriteMove>& r) { StartSpriteMove(ctx_, move(r)); }
    void operator()(const CutMoveRef<CutLightMove>& r) { StartLightMove(ctx_, move(r)); }
    void operator()(const CutMoveRef<CutSceneMoveFog>& r) { StartFogMove(ctx_, move(r)); }

private:
    // The value of an item table record; null for an index outside the table.
    Single* variable(Integer index) {
        if (!IsItemIndex(index)) return nullptr;
        return &ctx_.character.items[static_cast<std::size_t>(index)].value;
    }
    template <class Move>
    Move& move(const CutMoveRef<Move>& ref) {
        // ref.record indexes the script's table of that move type.
        return cut_.script.table<Move>()[static_cast<std::size_t>(ref.record)];
    }
    // Past the scene's budget an adding command does nothing.
    bool mayMake() {
        // The counter lives in the level and rises only when something is made: with a budget of
        // 3, a fourth add does nothing.
        if (ctx_.level.madeByScripts >= limits::kSceneMadeByScripts) return false;
        ++ctx_.level.madeByScripts;
        return true;
    }

    void endSpriteMoves(int sprite) {
        EndCutMoves<CutSpriteMove>(cut_.script, [&](const CutSpriteMove& m) { return m.sprite == sprite; });
    }

    CutsceneContext& ctx_;
    Engine3D& engine_;
    CutsceneState& cut_;
};

void CommandRunner::operator()(const CutAddPlayerActor& c) {
    if (!mayMake()) return;
    const std::string& folder = ctx_.settings.folders.modelFolder;
    const std::string& model = ctx_.character.classModel;
    // The player's class model comes from the model folder, and its skin from the file that
    // SkinFileFor names beside it.
    cut_.playerActor = engine_.AddActor(2, JoinPath(folder, model), c.spot.x, c.spot.y, c.spot.z);
    engine_.ActorSetRenderFlags(cut_.playerActor, false, false);
    cut_.playerActorSkin = engine_.LoadTexture(JoinPath(folder, SkinFileFor(model)));
    engine_.ActorSetTexture(cut_.playerActor, cut_.playerActorSkin);
    engine_.ActorSetRotation(cut_.playerActor, c.rx, c.ry, c.rz);
    engine_.ActorPrepareAnimation(cut_.playerActor);
    engine_.ActorSetMode(cut_.playerActor, 0);
    ctx_.restartFrameTime();
}

void CommandRunner::operator()(const CutPlayMusic& c) {
    if (!StaysInFolder(c.file)) return;
    // Music already playing is not stopped first.
    ctx_.sound.musicPath = JoinPath(ctx_.settings.folders.soundFolder, c.file);
    ctx_.character.currentMusic = c.file;
    // musicPath and currentMusic are set even when the music option is off, so a later StopMusic
    // of the same file still matches.
    if (ctx_.settings.options[OPT_GAME_MUSIC]) ctx_.sound.PlayMusic();
    ctx_.restartFrameTime();
}

void CommandRunner::operator()(const CutStopMusic& c) {
    if (!StaysInFolder(c.file)) return;
    // Only the music named stops: the stream is told to stop when the file named is the
    // one playing. Either way the game no longer keeps any music going.
    const std::string named = JoinPath(ctx_.settings.folders.soundFolder, c.file);
    if (named == ctx_.sound.musicPath) ctx_.sound.StopMusic();
    ctx_.sound.musicPath.clear();
    ctx_.character.currentMusic.clear();
    ctx_.restartFrameTime();
}

void CommandRunner::operator()(const CutLoadFile& c) {
    if (!StaysInFolder(c.node)) return;
    // The driver runs no further command of this script; the node runs on its own.
    cut_.scriptHeld = true;
    EndCutscene(ctx_);
    ctx_.restartFrameTime();
    ctx_.nodes.RunQuestNode(c.node, c.x, c.y, c.z, c.heading);
}

}  // namespace

void StartCutWait(CutsceneState& cut, Single duration) {
    // Example: a duration of 10, a cutStep of 2 and a carry of -1 give 7; a carry of -5 is
    // dropped, giving 8. The carry is used up either way.
    if (cut.waitCarry < -MAX_WAIT_CARRY) cut.waitCarry = 0;
    cut.waitRemaining = duration - cut.cutStep + cut.waitCarry;
    cut.waitCarry = 0;
}

void EndCutscene(CutsceneContext& ctx) {
    // Releases the cutscene's hold on the game: input comes back on, actions are allowed, and the
    // quest is no longer marked as starting in a cutscene.
    ctx.level.cutsceneActive = false;
    ctx.engine.EnableInput(true, true);
    ctx.quest.startsInCutscene = false;
    ctx.level.actionsDisabled = false;
}

void ExecuteCutCommand(CutsceneContext& ctx, const CutCommandEntry& entry) {
    CommandRunner run(ctx);
    std::visit(run, entry.params);
}

}  // namespace tv
