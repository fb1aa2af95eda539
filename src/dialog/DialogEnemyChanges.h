#pragma once
#include <vector>

#include "dialog/DialogFile.h"
#include "quest/LevelData.h"

namespace tv {

class Engine3D;

// Applies a dialog's enemy changes, in list order, to the loaded level's enemies and the
// engine's scene. A change naming an enemy the level does not have is skipped. A change
// that places an enemy no longer in the scene is not placed: its last actor handle may
// by now name another actor.
void ApplyDialogEnemyChanges(const std::vector<DialogEnemyChange>& changes, std::vector<EnemyRecord>& enemies,
                             Engine3D& engine, const std::string& modelFolder);

// The enemy a change names; null when the level has no such enemy.
EnemyRecord* ChangedEnemy(const DialogEnemyChange& change, std::vector<EnemyRecord>& enemies);

}  // namespace tv
