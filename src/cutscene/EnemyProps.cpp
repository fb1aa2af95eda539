#include "cutscene/EnemyProps.h"

#include "common/Paths.h"
#include "level/SceneBuilder.h"
#include "platform/Engine3D.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {

// The shortest model name with a skin: one letter before the four of ".md2".
constexpr std::size_t MIN_MODEL_NAME = 4;

bool UsableModelName(const std::string& model) {
    return model.empty() || (model.size() >= MIN_MODEL_NAME && StaysInFolder(model));
}

// A new actor of the enemy's model at x, y, z with its skin.
void AddEnemyActor(CutsceneContext& ctx, EnemyRecord& e, Single x, Single y, Single z) {
    const std::string& folder = ctx.settings.folders.modelFolder;
    e.actor = ctx.engine.AddActor(2, JoinPath(folder, e.model), x, y, z);
    e.skin = ctx.engine.LoadTexture(JoinPath(folder, SkinFileFor(e.model)));
    ctx.engine.ActorSetTexture(e.actor, e.skin);
}

void SwapModel(CutsceneContext& ctx, EnemyRecord& e) {
    Engine3D& engine = ctx.engine;
    float x = 0, y = 0, z = 0, r1 = 0, r2 = 0, r3 = 0;
    engine.ActorGetPosition(e.actor, x, y, z);
    engine.ActorGetRotation(e.actor, r1, r2, r3);
    engine.ActorDelete(e.actor);
    engine.TextureDelete(e.skin);
    AddEnemyActor(ctx, e, x, y, z);
    engine.ActorSetRotation(e.actor, r1, r2, r3);
    e.lastY = y;
    ctx.restartFrameTime();
}

void CreateAtStart(CutsceneContext& ctx, EnemyRecord& e) {
    AddEnemyActor(ctx, e, e.startX, e.startY, e.startZ);
    ctx.engine.ActorSetRotation(e.actor, 0, e.heading, 0);
    ctx.engine.ActorSetRenderFlags(e.actor, false, e.renderFlag);
    e.lastY = e.startY;
    e.present = true;
    ctx.restartFrameTime();
}

}  // namespace

void ApplyEnemyProps(CutsceneContext& ctx, const CutEnemySetProps& props) {
    EnemyRecord* found = ctx.enemy(props.enemy);
    if (!found || !UsableModelName(props.model)) return;
    EnemyRecord& e = *found;
    if (props.present) {
        if (!props.model.empty()) {
            e.model = props.model;
            if (e.present) SwapModel(ctx, e);
        }
        if (!e.present) CreateAtStart(ctx, e);
    } else if (e.present) {
        ctx.engine.ActorDelete(e.actor);
        e.present = false;
    }
    e.hostile = props.hostile;
    e.facesPlayer = props.facesPlayer;
    // The command's flag, not the enemy's own, which stays as the level gave it.
    if (e.present) ctx.engine.ActorSetRenderFlags(e.actor, false, props.renderFlag);
}

}  // namespace tv
