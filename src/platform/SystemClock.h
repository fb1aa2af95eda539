#pragma once
#include <chrono>

#include "platform/Clock.h"

namespace tv {

// The real millisecond clock: time since the clock was made.
class SystemClock : public Clock {
public:
    std::uint32_t nowMs() override {
        auto elapsed = std::chrono::steady_clock::now() - start_;
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tv
