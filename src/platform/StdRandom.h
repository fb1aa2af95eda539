#pragma once
#include <cstdint>
#include <random>

#include "platform/Random.h"

namespace tv {

// The game's random generator: seeded from the clock in the game, fixed in tests.
class StdRandom : public Random {
public:
    explicit StdRandom(std::uint32_t seed) : engine_(seed) {}
    float next() override {
        // 24 random bits give every float in [0, 1) a multiple of 2^-24, never 1.
        return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
    }

private:
    std::mt19937 engine_;
};

}  // namespace tv
