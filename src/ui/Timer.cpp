#include "ui/Timer.h"

namespace tv::ui {

void Timer::tick(std::uint32_t nowMs) {
    if (!enabled_ || interval_ <= 0) {
        started_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        startMs_ = nowMs;
        return;
    }
    // Unsigned difference: survives the wrap of the 32-bit tick count.
    if (nowMs - startMs_ < static_cast<std::uint32_t>(interval_)) return;
    startMs_ = nowMs;
    if (onTimer) onTimer();
}

}  // namespace tv::ui
