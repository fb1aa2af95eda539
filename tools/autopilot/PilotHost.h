#pragma once
#include <cstdint>
#include <deque>

#include "Pilot.h"
#include "platform/Clock.h"
#include "ui/HostAround.h"

namespace tv::autopilot {

// The game's time on a run without a player: one frame (16 ms) a turn, however fast the
// turns go.
class FrameClock : public Clock {
public:
    explicit FrameClock(std::uint32_t startMs) : now_(startMs) {}
    std::uint32_t nowMs() override { return now_; }
    void advance() { now_ += 16; }

private:
    std::uint32_t now_;
};

// The window with the pilot in the player's place: the window still draws (when there
// is one to watch), but its input is dropped; each turn the pilot's comes instead, and
// the run ends when the route is flown or lost. Turns follow each other without waiting.
class PilotHost : public ui::HostAround {
public:
    PilotHost(ui::Host& window, Pilot& pilot, FrameClock& clock) : ui::HostAround(window), pilot_(pilot), clock_(clock) {}

    bool run() override {
        if (!inner_.run() || pilot_.landed() || !pilot_.crash().empty()) return false;
        for (ui::InputEvent dropped; inner_.nextInput(dropped);) {
        }
        clock_.advance();
        pilot_.fly(input_);
        return true;
    }
    bool nextInput(ui::InputEvent& event) override {
        if (input_.empty()) return false;
        event = input_.front();
        input_.pop_front();
        return true;
    }
    void pace(std::uint32_t) override {}

private:
    Pilot& pilot_;
    FrameClock& clock_;
    std::deque<ui::InputEvent> input_;
};

}  // namespace tv::autopilot
