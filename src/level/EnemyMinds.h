#pragma once
#include <cstddef>

namespace tv {

struct LevelContext;

// Each tick, for each enemy in order: idle animation when nothing plays, facing the
// player, noticing, chasing and striking on its timer, and the countdown of a dead
// enemy's body until its actor is deleted.
void RunEnemyMinds(LevelContext& ctx);

// One attack of enemy `index` on the player: a spell when r < spellChance, else a melee
// blow; armour (Int(defenceRating x r)) takes its part of the roll.
void EnemyAttack(LevelContext& ctx, std::size_t index);

}  // namespace tv
