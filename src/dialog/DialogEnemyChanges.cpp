/*
 * Applies a dialog's enemy changes to the level's enemy records and the engine scene.
 * ApplyDialogEnemyChanges finds each change's enemy through ChangedEnemy and drives a local
 * EnemyScene, which holds the engine and the model folder for swapping, creating, removing and
 * placing actors. Each step reads and updates the record's present flag, so the order of the steps
 * in the loop matters.
 */
#include "dialog/DialogEnemyChanges.h"

#include "level/EnemyActors.h"
#include "platform/Engine3D.h"

namespace tv {

namespace {

class EnemyScene {
public:
    EnemyScene(Engine3D& engine, const std::string& modelFolder) : engine_(engine), folder_(modelFolder) {}

    // The new model takes the old actor's place and angles.
    void swapModel(EnemyRecord& e) {
        SwapEnemyModel(engine_, folder_, e);
        engine_.ActorSetRenderFlags(e.actor, false, e.renderFlag);
    }

    void createAtStart(EnemyRecord& e) { CreateEnemyAtStart(engine_, folder_, e); }

    void remove(EnemyRecord& e) {
        if (e.present) {
            engine_.ActorSetGhost(e.actor, true);
            engine_.ActorDelete(e.actor);
        }
        // present is cleared even when the enemy was already out of the scene, so the later steps
        // see it as absent.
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
    // Example: with three enemies, numbers 1 to 3 map to indexes 0 to 2, and 0 or 4 gives null.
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
        // An enemy in the scene gets its new model swapped in place. For an absent enemy the model
        // is only stored if the next step brings it back: present set on a missing enemy 2 with a
        // model skips the swap, stores the model and creates the enemy at its start.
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
        // Placing comes after any create or remove, so an enemy created just now is placed and one
        // removed just now is not.
        if (c.place) scene.place(e, c);
    }
}

}  // namespace tv
