#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tv::ui {

// A window timer: while enabled with an interval above 0 it fires every `interval` ms,
// counted from when it was enabled or last fired. Late ticks do not pile up: a timer
// fires at most once per loop turn. A handler that disables its timer makes it fire once.
class Timer {
public:
    Timer(std::string name, int intervalMs, bool enabled)
        : name_(std::move(name)), interval_(intervalMs), enabled_(enabled) {}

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

    // Called by the screen stack every loop turn.
    void tick(std::uint32_t nowMs);

private:
    std::string name_;
    int interval_;
    bool enabled_;
    bool started_ = false;
    std::uint32_t startMs_ = 0;
};

}  // namespace tv::ui
