#include "dialog/DialogEnemyChanges.h"

#include "common/Paths.h"
#include "level/SceneBuilder.h"
#include "platform/Engine3D.h"

namespace tv {

namespace {

class EnemyScene {
public:
    EnemyScene(Engine3D& engine, const std::string& modelFolder) : engine_(engine), folder_(modelFolder) {}

    // A new actor of the enemy's model at x, y, z wearing its skin.
    void addActor(EnemyRecord& e, Single x, Single y, Single z) {
        e.actor = engine_.AddActor(2, JoinPath(folder_, e.model), x, y, z);
        e.skin = engine_.LoadTexture(JoinPath(folder_, SkinFileFor(e.model)));
        engine_.ActorSetTexture(e.actor, e.skin);
    }

    // The new model takes the old actor's place and angles.
    void swapModel(EnemyRecord& e) {
        float x = 0, y = 0, z = 0, r1 = 0, r2 = 0, r3 = 0;
        engine_.ActorGetPosition(e.actor, x, y, z);
        engine_.ActorGetRotation(e.actor, r1, r2, r3);
        engine_.ActorDelete(e.actor);
        engine_.TextureDelete(e.skin);
        addActor(e, x, y, z);
        engine_.ActorSetRenderFlags(e.actor, false, e.renderFlag);
        engine_.ActorSetRotation(e.actor, r1, r2, r3);
        e.lastY = y;
        e.present = true;
    }

    void createAtStart(EnemyRecord& e) {
        addActor(e, e.startX, e.startY, e.startZ);
        engine_.ActorSetRotation(e.actor, 0, e.heading, 0);
        engine_.ActorSetRenderFlags(e.actor, false, e.renderFlag);
        e.lastY = e.startY;
        e.present = true;
    }

    void remove(EnemyRecord& e) {
        if (e.present) {
            engine_.ActorSetGhost(e.actor, true);
            engine_.ActorDelete(e.actor);
        }
        e.present = false;
    }

    void place(EnemyRecord& e, const DialogEnemyChange& c) {
        if (!e.present) return;
        engine_.ActorSetPosition(e.actor, c.x, c.y, c.z);
        engine_.ActorSetRotation(e.actor, 0, c.heading, 0);
    }

private:
    Engine3D& engine_;
    const std::string& folder_;
};

}  // namespace

EnemyRecord* ChangedEnemy(const DialogEnemyChange& change, std::vector<EnemyRecord>& enemies) {
    if (change.enemy < 1 || change.enemy > static_cast<int>(enemies.size())) return nullptr;
    return &enemies[static_cast<std::size_t>(change.enemy - 1)];
}

void ApplyDialogEnemyChanges(const std::vector<DialogEnemyChange>& changes, std::vector<EnemyRecord>& enemies,
                             Engine3D& engine, const std::string& modelFolder) {
    EnemyScene scene(engine, modelFolder);
    for (const DialogEnemyChange& c : changes) {
        EnemyRecord* found = ChangedEnemy(c, enemies);
        if (!found) continue;
        EnemyRecord& e = *found;
        if (c.alert) e.aggro = true;
        e.hostile = c.hostile;
        if (!c.model.empty() && e.present) {
            e.model = c.model;
            scene.swapModel(e);
        }
        if (c.present && !e.present) {
            if (!c.model.empty()) e.model = c.model;
            scene.createAtStart(e);
        }
        if (!c.present) scene.remove(e);
        e.facesPlayer = c.facesPlayer;
        if (c.place) scene.place(e, c);
    }
}

}  // namespace tv
