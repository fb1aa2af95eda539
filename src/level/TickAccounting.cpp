/*
 * Converts frame time to hundredths of a second and turns accumulated time into a capped count of
 * ticks.
 */
#include "level/TickAccounting.h"

#include <algorithm>
#include <cmath>

#include "level/WholeNumbers.h"

namespace tv {

Single FrameTimeHundredths(std::uint32_t nowMs, Long lastTickMs) {
    // Unsigned subtraction wraps, so a counter rollover still yields the true gap.
    const std::uint32_t elapsed = nowMs - static_cast<std::uint32_t>(lastTickMs);
    return static_cast<Single>(static_cast<double>(elapsed) / 10.0);
}

int TakeTicks(Single& accumulator, Single frameTime) {
    accumulator += frameTime;
    if (!(accumulator > TICK_HUNDREDTHS)) return 0;
    const Single n = accumulator / TICK_HUNDREDTHS;
    accumulator = static_cast<Single>(std::fmod(std::nearbyint(static_cast<double>(accumulator)), 5.0));
    return std::min(WholePart(n), MAX_TICKS_PER_FRAME);
}

}  // namespace tv
