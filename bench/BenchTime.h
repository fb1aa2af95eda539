#pragma once
// The clock the benchmarks run their screens on, and the time since a moment.
#include <chrono>
#include <cstdint>

#include "platform/Clock.h"

namespace tv::bench {

using Steady = std::chrono::steady_clock;

// The game's millisecond clock on the steady clock.
class BenchClock : public tv::Clock {
public:
    std::uint32_t nowMs() override {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch()).count());
    }
};

inline double Ms(Steady::time_point from) {
    return std::chrono::duration<double, std::milli>(Steady::now() - from).count();
}

}  // namespace tv::bench
