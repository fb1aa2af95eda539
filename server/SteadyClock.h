#pragma once
#include <chrono>

#include "platform/Clock.h"

namespace tv::server {

// The real millisecond clock, from the monotonic clock.
class SteadyClock final : public Clock {
public:
    std::uint32_t nowMs() override {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<std::uint32_t>(ms.count());
    }
};

}  // namespace tv::server
