#pragma once
// Deterministic random numbers and noise for the asset generator: the same seed gives the
// same bytes on every machine (no std distributions, whose output is implementation-defined).
#include <cmath>
#include <cstdint>

namespace tv::assets {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) { next(); }
    uint64_t next() {
        // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }

private:
    uint64_t state_;
};

inline uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x27d4eb2du + uint32_t(x) * 0x165667b1u + uint32_t(y) * 0xd3a2646cu;
    h ^= h >> 15; h *= 0x2c1b3c6du; h ^= h >> 12; h *= 0x297a2d39u; h ^= h >> 15;
    return h;
}

inline double lattice(int x, int y, uint32_t seed) { return (hash3(x, y, seed) & 0xffffff) / double(0xffffff); }

// Smooth value noise in [0, 1], tiling with the given period (in lattice cells) when period > 0.
inline double valueNoise(double x, double y, uint32_t seed, int period = 0) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = lattice(wrap(x0), wrap(y0), seed), b = lattice(wrap(x0 + 1), wrap(y0), seed);
    double c = lattice(wrap(x0), wrap(y0 + 1), seed), d = lattice(wrap(x0 + 1), wrap(y0 + 1), seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Fractal noise in [0, 1]; tiles when period > 0 (the base period doubles with each octave).
inline double fbm(double x, double y, uint32_t seed, int octaves = 4, int period = 0) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + uint32_t(i) * 101u, period);
        norm += amp;
        amp *= 0.5; x *= 2; y *= 2;
        if (period > 0) period *= 2;
    }
    return sum / norm;
}

} // namespace tv::assets
