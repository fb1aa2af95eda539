/*
 * Prepares a level for play in two calls: ld resets the per-level flags and counters and starts
 * the engine, and Ready, once the engine is up, builds the scene and places everything. Ready's
 * order matters: states are applied before the enemies are placed, so a state's model, position
 * and presence decide what is created. The player is placed after the enemies and the partner
 * avatar. Ready ends by marking the level loaded and unpaused and by setting the bar caches to -1
 * so the next tick redraws each bar.
 */
#include "level/LevelSetup.h"

#include "level/EnemyActors.h"
#include "level/SceneBuilder.h"
#include "platform/Engine3D.h"
#include "quest/Condition.h"
#include "quest/SceneFile.h"

namespace tv {

LevelSetup::LevelSetup(Engine3D& engine, QuestRunnerState& quest, LevelRuntimeState& level,
                       const CharacterState& character, const Settings& settings)
    : engine_(engine), quest_(quest), level_(level), character_(character), settings_(settings) {}

void LevelSetup::ld() {
    quest_.nodeChanged = false;
    quest_.engineStopped = false;
    level_.footstepCount = 0;
    level_.messages.clear();
    // Cleared so that no enemy starts the level running.
    for (EnemyRecord& enemy : quest_.level.enemies) enemy.running = false;
    engine_.SetWindowed(true);
    engine_.Initialise(settings_.options[OPT_HARDWARE_3D], false, 0, 0, 32);
}

void LevelSetup::Ready() {
    level_.warmUp = 0;
    level_.listGuard = true;
    level_.madeByScripts = 0;
    ApplyRenderSettings(engine_, settings_.options);
    BuildScene(engine_, quest_.level.scene, settings_.folders.modelFolder);
    engine_.SetSceneMode(quest_.level.header.sceneMode);
    engine_.EnableInput(true, true);
    // When resuming a saved game the enemies stay as restored and no state is applied over them.
    if (!quest_.resumingSave) applyStates();
    placeEnemies();
    if (partner_) partner_->placePartnerAvatar(engine_, quest_.level.header.sceneFile);
    placePlayer();
    const LevelHeader& h = quest_.level.header;
    engine_.SetFog(h.fogOn, 0.01f, h.fogC3, h.fogC2, h.fogC1);
    engine_.SetFont("Verdana", 8, true, false, false);

    // Cleared here so that the next Ready, for a later level, applies states again.
    quest_.resumingSave = false;
    quest_.levelLoaded = true;
    quest_.paused = false;
    level_.hpBarTwips = level_.mpBarTwips = level_.rechargeBarTwips = -1;
}

void LevelSetup::lodl(const std::string& sceneFile) {
    BuildScene(engine_, ReadSceneFile(sceneFile), settings_.folders.modelFolder);
}

// The quest's variables may change what the level shows: later states override earlier ones.
void LevelSetup::applyStates() {
    auto& enemies = quest_.level.enemies;
    for (const LevelStateRecord& s : quest_.level.states) {
        // The level reader refuses states naming no enemy; a list a saved game restored may be shorter.
        if (s.enemy < 1 || s.enemy > static_cast<int>(enemies.size())) continue;
        // Only a state whose test on the character's variable passes is applied.
        if (!vartest(character_.items, s.variable, s.test, s.value)) continue;
        EnemyRecord& e = enemies[static_cast<std::size_t>(s.enemy - 1)];
        e.model = s.model;
        e.hostile = s.hostile;
        e.startX = s.startX;
        e.startY = s.startY;
        e.startZ = s.startZ;
        e.present = s.present;
        e.heading = static_cast<Single>(s.heading);
        e.facesPlayer = s.facesPlayer;
    }
}

void LevelSetup::placeEnemies() {
    const std::string& folder = settings_.folders.modelFolder;
    for (EnemyRecord& e : quest_.level.enemies) {
        if (!e.present) {
            // A handle kept from an earlier scene would name some other actor here.
            e.actor = 0;
            continue;
        }
        CreateEnemyAtStart(engine_, folder, e);
        // The start point becomes the last seen position, and the enemy counts as standing still.
        e.lastX = e.startX;
        e.lastZ = e.startZ;
        e.moving = false;
    }
}

void LevelSetup::placePlayer() {
    engine_.CameraSetPosition(quest_.nodeStartX, quest_.nodeStartY, quest_.nodeStartZ);
    level_.playerX = quest_.nodeStartX;
    level_.playerY = quest_.nodeStartY;
    level_.playerZ = quest_.nodeStartZ;
    engine_.CameraSetRotation(quest_.nodeStartHeading, 0);
}

}  // namespace tv
