#pragma once

namespace tv {

// The one random generator of the game: every random number comes from here.
class Random {
public:
    virtual ~Random() = default;
    // A Single r with 0 <= r < 1.
    virtual float next() = 0;
    // A roll of n: a whole number from 1 to n, Int(n * r + 1).
    int roll(int n) { return static_cast<int>(static_cast<float>(n) * next() + 1.0f); }
};

}  // namespace tv
