#pragma once
#include <cstdint>

namespace tv {

// The one millisecond clock of the game. Logic never reads the wall clock itself,
// so tests can drive time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed start; wraps like a 32-bit tick count.
    virtual std::uint32_t nowMs() = 0;
};

}  // namespace tv
