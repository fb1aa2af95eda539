#include "cutscene/EnemyProps.h"

#include "level/EnemyActors.h"
#include "platform/Engine3D.h"
#include "quest/QuestNames.h"

namespace tv {

namespace {

// The shortest model name with a skin: one letter before the four of ".md2".
constexpr std::size_t MIN_MODEL_NAME = 4;

bool UsableModelName(const std::string& model) {
    return model.empty() || (model.size() >= MIN_MODEL_NAME && StaysInFolder(model));
}

void SwapModel(CutsceneContext& ctx, EnemyRecord& e) {
    SwapEnemyModel(ctx.engine, ctx.settings.folders.modelFolder, e);
    ctx.restartFrameTime();
}

void CreateAtStart(CutsceneContext& ctx, EnemyRecord& e) {
    CreateEnemyAtStart(ctx.engine, ctx.settings.folders.modelFolder, e);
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
