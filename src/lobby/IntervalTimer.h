#pragma once
#include <cstdint>

namespace tv::lobby {

// A window-style timer on the millisecond clock: due every interval while
// running. Differences are taken in 32 bits so a wrapping clock is fine.
class IntervalTimer {
public:
    explicit IntervalTimer(std::uint32_t intervalMs) : interval_(intervalMs) {}

    void start(std::uint32_t now) {
        running_ = true;
        due_ = now + interval_;
    }
    void stop() { running_ = false; }
    bool running() const { return running_; }

    // How many intervals have passed since the last call, counting each one
    // (a counter of seconds must not lose any).
    std::uint32_t elapsedIntervals(std::uint32_t now) {
        if (!running_) return 0;
        std::uint32_t count = 0;
        while (static_cast<std::int32_t>(now - due_) >= 0) {
            ++count;
            due_ += interval_;
        }
        return count;
    }

    // True once when the timer is due; a late check fires once, not once per
    // missed interval, as a window timer does.
    bool fired(std::uint32_t now) {
        if (!running_ || static_cast<std::int32_t>(now - due_) < 0) return false;
        due_ = now + interval_;
        return true;
    }

private:
    std::uint32_t interval_;
    std::uint32_t due_ = 0;
    bool running_ = false;
};

}  // namespace tv::lobby
