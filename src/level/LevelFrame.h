#pragma once
#include <cstdint>

namespace tv {

struct LevelContext;

// The highest step up the player may make in one frame; a higher one is refused.
constexpr float PLAYER_MAX_STEP_UP = 7;
// CameraTurn amount of the turn keys per frame.
constexpr float PLAYER_TURN_PER_FRAME = 0.25f;

// One engine frame of the game screen: nothing while paused; the cutscene driver while a
// cutscene runs; otherwise, while the player lives, the warm-up or the player's input and
// the enemies' movement; then the frame's time turned into ticks of `mloop`.
void RunFrame(LevelContext& ctx, std::uint32_t nowMs);

// The use, attack and cast keys as they are now count as seen: what was pressed or is held
// while the player could not act (a cutscene, a screen over the level) does nothing later.
void ForgetPresses(LevelContext& ctx);

}  // namespace tv
