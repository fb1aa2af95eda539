#pragma once

namespace tv {

struct LevelContext;

// Ticks after death before the game-over screen opens (about 0.9 seconds).
constexpr int DEATH_TICKS = 18;
// Ticks of walking between the two footstep sounds.
constexpr int FOOTSTEP_TICKS = 7;

// `mloop`, one tick: music keep-alive, death countdown, statistics captions, location
// triggers, enemy minds, recharge, bars, level-up button, the session's messages,
// footsteps, and death when HP fell below 1.
void mloop(LevelContext& ctx);

// `die`: the player's death.
void die(LevelContext& ctx);

// The statistics captions recomputed; the screen hears of them when they changed.
void UpdateStatisticsLabels(LevelContext& ctx);

}  // namespace tv
