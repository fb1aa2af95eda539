#pragma once

namespace tv {

struct LevelContext;

// The largest rise an enemy may make in one frame; a higher step is refused.
constexpr float ENEMY_MAX_RISE = 5;

// Every frame, for each present enemy: a step forward while it chases, a rise of more
// than ENEMY_MAX_RISE refused, and the position kept as its last one.
void MoveEnemies(LevelContext& ctx);

}  // namespace tv
