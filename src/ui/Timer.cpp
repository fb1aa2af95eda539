#include "ui/Timer.h"

#include <algorithm>

namespace tv::ui {

namespace {
// Signed difference of two tick counts: survives the wrap of the 32-bit count.
std::int32_t since(std::uint32_t now, std::uint32_t then) { return static_cast<std::int32_t>(now - then); }
}  // namespace

Timer::~Timer() {
    if (service_) service_->remove(*this);
}

bool Timer::due(std::uint32_t nowMs) {
    if (!enabled_ || interval_ <= 0) {
        started_ = false;
        return false;
    }
    const auto interval = static_cast<std::uint32_t>(interval_);
    if (!started_) {
        started_ = true;
        dueMs_ = nowMs + interval;
        return false;
    }
    if (since(nowMs, dueMs_) < 0) return false;
    dueMs_ += interval;
    // More than a whole interval behind (the loop stalled): a fresh schedule from now.
    if (since(nowMs, dueMs_) >= 0) dueMs_ = nowMs + interval;
    return true;
}

TimerService::~TimerService() {
    for (Timer* t : timers_) t->service_ = nullptr;
}

void TimerService::add(Timer& timer) {
    if (timer.service_ == this) return;
    if (timer.service_) timer.service_->remove(timer);
    timer.service_ = this;
    timers_.push_back(&timer);
}

void TimerService::remove(Timer& timer) {
    if (timer.service_ != this) return;
    timer.service_ = nullptr;
    std::erase(timers_, &timer);
}

void TimerService::run(std::uint32_t nowMs, const Guard& guard) {
    // Copy: handlers add and remove timers; a removed one does not fire.
    std::vector<Timer*> timers = timers_;
    for (Timer* t : timers) {
        if (!has(*t) || !t->due(nowMs) || !t->onTimer) continue;
        if (guard)
            guard(t->onTimer);
        else
            t->onTimer();
    }
}

std::optional<std::uint32_t> TimerService::untilNextDue(std::uint32_t nowMs) const {
    std::optional<std::uint32_t> soonest;
    for (const Timer* t : timers_) {
        if (!t->enabled_ || t->interval_ <= 0) continue;
        const std::int32_t left = t->started_ ? since(t->dueMs_, nowMs) : 0;
        const auto wait = static_cast<std::uint32_t>(left > 0 ? left : 0);
        if (!soonest || wait < *soonest) soonest = wait;
    }
    return soonest;
}

}  // namespace tv::ui
