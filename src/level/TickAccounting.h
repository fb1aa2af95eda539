#pragma once
#include <cstdint>

#include "common/SeqTypes.h"

namespace tv {

// Hundredths of a second of frame time that make one tick (20 ticks a second).
constexpr Single TICK_HUNDREDTHS = 5;
// The most ticks one frame runs: a stale frame start (hours in the past) would otherwise
// hold the game in a loop of ticks.
constexpr int MAX_TICKS_PER_FRAME = 100;

// Milliseconds between two readings of the wrapping millisecond tick, divided by 10.
Single FrameTimeHundredths(std::uint32_t nowMs, Long lastTickMs);

// Adds a frame's time to the accumulator and returns how many ticks to run: when the
// accumulator exceeds 5, n = accumulator / 5 and the accumulator keeps its rounded value
// modulo 5; the whole units of n are the ticks (12 hundredths: two ticks, 2 kept).
int TakeTicks(Single& accumulator, Single frameTime);

}  // namespace tv
