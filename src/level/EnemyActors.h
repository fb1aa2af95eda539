#pragma once
#include <string>

#include "common/SeqTypes.h"

namespace tv {

class Engine3D;
struct EnemyRecord;

// Giving an enemy of the loaded level a new actor, as cutscenes and dialogs do when they
// change its model or bring it into the scene. Models come from `modelFolder`; the skin is
// the model's name ending in ".bmp".

// A new actor of the enemy's model at x, y, z wearing its skin (`actor` and `skin` set),
// walking on the ground.
void AddEnemyActor(Engine3D& engine, const std::string& modelFolder, EnemyRecord& e, Single x, Single y, Single z);

// The enemy's actor and skin are replaced by its (new) model, keeping the old actor's
// place and angles.
void SwapEnemyModel(Engine3D& engine, const std::string& modelFolder, EnemyRecord& e);

// The enemy enters the scene at its start position and heading.
void CreateEnemyAtStart(Engine3D& engine, const std::string& modelFolder, EnemyRecord& e);

}  // namespace tv
