#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tv::ui {

class TimerService;

// A window timer: while enabled with an interval above 0 it fires every `interval` ms,
// counted from the first turn it ran enabled. It keeps its schedule: a 58 ms timer at 60
// turns a second fires on average every 58 ms. It fires at most once a turn, and after a
// stall longer than its interval it starts a fresh schedule rather than firing a burst.
// A handler that disables its timer makes it fire once. Timers run on the timer service
// they are added to (a screen's timers on the stack's while the screen is loaded).
class Timer {
public:
    Timer(std::string name, int intervalMs, bool enabled)
        : name_(std::move(name)), interval_(intervalMs), enabled_(enabled) {}
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void setInterval(int ms) {
        interval_ = ms;
        started_ = false;
    }
    void setEnabled(bool on) {
        if (on != enabled_) started_ = false;
        enabled_ = on;
    }

    std::function<void()> onTimer;

    // True when the timer fires at nowMs (its schedule moves on); called by the service.
    bool due(std::uint32_t nowMs);

private:
    friend class TimerService;
    std::string name_;
    int interval_;
    bool enabled_;
    bool started_ = false;
    std::uint32_t dueMs_ = 0;
    TimerService* service_ = nullptr;
};

// The one timer service of the frame loop: every turn, after input and the pollers, it
// fires the timers that are due on the injected clock.
class TimerService {
public:
    // Runs one firing; the screen stack passes its error guard here.
    using Guard = std::function<void(const std::function<void()>&)>;

    TimerService() = default;
    ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    // A timer belongs to at most one service; it leaves it when it is destroyed.
    void add(Timer& timer);
    void remove(Timer& timer);
    bool has(const Timer& timer) const { return timer.service_ == this; }

    void run(std::uint32_t nowMs, const Guard& guard = {});
    // Milliseconds from nowMs until a timer fires (0 when one is due, or starts its schedule
    // on the next turn); nullopt when no timer runs.
    std::optional<std::uint32_t> untilNextDue(std::uint32_t nowMs) const;

private:
    std::vector<Timer*> timers_;
};

}  // namespace tv::ui
