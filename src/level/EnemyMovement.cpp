/*
 * Advances the chasing enemies each frame and stops them from climbing more than ENEMY_MAX_RISE in
 * one step.
 */
#include "level/EnemyMovement.h"

#include "level/LevelContext.h"
#include "platform/Engine3D.h"

namespace tv {

void MoveEnemies(LevelContext& ctx) {
    Engine3D& engine = ctx.engine;
    for (EnemyRecord& e : ctx.quest.level.enemies) {
        if (!e.present) continue;
        if (e.moving) engine.ActorMoveForward(e.actor, e.speed);
        engine.ActorGetPosition(e.actor, e.posX, e.posY, e.posZ);
        // For example, with lastY 10 and a new Y of 16, the rise is 6, which exceeds 5, so Y goes
        // back to 10 while X and Z are kept. Drops are not limited.
        if (e.posY - e.lastY > ENEMY_MAX_RISE) engine.ActorSetPosition(e.actor, e.posX, e.lastY, e.posZ);
        // The position is read back after any correction, so the next frame compares against where
        // the actor really is.
        engine.ActorGetPosition(e.actor, e.lastX, e.lastY, e.lastZ);
    }
}

}  // namespace tv
