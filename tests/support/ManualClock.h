#pragma once
#include <cstdint>

#include "platform/Clock.h"

namespace tv {

// A clock that stands still until the test moves it.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::uint32_t start = 1000) : now(start) {}
    std::uint32_t nowMs() override { return now; }
    void advance(std::uint32_t ms) { now += ms; }
    std::uint32_t now;
};

}  // namespace tv
