#include "level/EnemyActors.h"

#include "common/Paths.h"
#include "level/SceneBuilder.h"
#include "platform/Engine3D.h"
#include "quest/LevelData.h"

namespace tv {

void AddEnemyActor(Engine3D& engine, const std::string& modelFolder, EnemyRecord& e, Single x, Single y, Single z) {
    e.actor = engine.AddActor(2, JoinPath(modelFolder, e.model), x, y, z);
    // Walking on the ground as the enemies placed with the scene do: a new actor moves
    // freely, so a chasing enemy would float and pass through walls.
    engine.ActorPrepareAnimation(e.actor);
    engine.ActorSetMode(e.actor, 1);
    e.skin = engine.LoadTexture(JoinPath(modelFolder, SkinFileFor(e.model)));
    engine.ActorSetTexture(e.actor, e.skin);
}

void SwapEnemyModel(Engine3D& engine, const std::string& modelFolder, EnemyRecord& e) {
    float x = 0, y = 0, z = 0, r1 = 0, r2 = 0, r3 = 0;
    engine.ActorGetPosition(e.actor, x, y, z);
    engine.ActorGetRotation(e.actor, r1, r2, r3);
    engine.ActorDelete(e.actor);
    engine.TextureDelete(e.skin);
    AddEnemyActor(engine, modelFolder, e, x, y, z);
    engine.ActorSetRotation(e.actor, r1, r2, r3);
    e.lastY = y;
}

void CreateEnemyAtStart(Engine3D& engine, const std::string& modelFolder, EnemyRecord& e) {
    AddEnemyActor(engine, modelFolder, e, e.startX, e.startY, e.startZ);
    engine.ActorSetRotation(e.actor, 0, e.heading, 0);
    engine.ActorSetRenderFlags(e.actor, false, e.renderFlag);
    e.lastY = e.startY;
    e.present = true;
}

}  // namespace tv
