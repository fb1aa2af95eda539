#pragma once
#include <cstdint>

#include "platform/Clock.h"

namespace tv::replay {

// A clock that stands still through a turn: a journal keeps one time a turn, so the game
// must read only that one while it records as while it replays.
class TurnClock : public Clock {
public:
    void set(std::uint32_t nowMs) { now_ = nowMs; }
    std::uint32_t nowMs() override { return now_; }

private:
    std::uint32_t now_ = 0;
};

}  // namespace tv::replay
