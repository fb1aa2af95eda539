// Sound effects, synthesised: interface clicks, footsteps, blows, creature cries, spells.
#include "Generator.h"
#include "Rng.h"
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tv::assets {

namespace {

constexpr double kRate = kSfxRate;
using Mono = std::vector<float>;

// Converts seconds to a sample index by truncation, with negative times clamped to zero. at(-0.2)
// is therefore 0, so a sound placed before the start is mixed in from the first sample.
size_t at(double seconds) { return size_t(std::max(0.0, seconds) * kRate); }

// Grows the buffer with silence up to n samples and never shrinks it. This lets every generator
// add into the same buffer at any start time while earlier sounds keep their length.
void ensure(Mono& m, size_t n) { if (m.size() < n) m.resize(n, 0.f); }

enum class Wave { Sine, Saw, Square, Triangle };

// Only the fractional part of the phase is used, so callers can let phase grow without bound. For
// example, a phase of 1.25 reads as 0.25, giving -0.5 for Saw and 0 for Triangle.
double osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * M_PI * p);
    case Wave::Saw: return 2 * p - 1;
    case Wave::Square: return p < 0.5 ? 1 : -1;
    // Triangle rises from -1 at p=0 to 1 at p=0.5 and falls back to -1, passing 0 at p=0.25 and
    // p=0.75.
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

// A tone whose pitch glides exponentially from f0 to f1, with an attack and an exponential decay.
void tone(Mono& m, double start, double dur, double f0, double f1, Wave w, double amp, double attack = 0.005,
          double decayRate = 0, double vibrato = 0) {
    // The tone is added onto whatever is already in m rather than replacing it; the buffer is
    // first extended to cover the tone's end.
    size_t s0 = at(start), n = at(dur);
    ensure(m, s0 + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate, u = double(i) / n;
        // Pitch is an exponential glide, so it crosses the geometric mean at the midpoint. With
        // f0=900 and f1=500, at u=0.5 the pitch is 900·√(500/900) ≈ 671. Vibrato is a fixed 5.5 Hz
        // wobble whose depth is a fraction of the pitch.
        double f = f0 * std::pow(f1 / f0, u) * (1 + vibrato * std::sin(2 * M_PI * 5.5 * t));
        // The phase is accumulated step by step rather than computed as f·t. This keeps the
        // waveform continuous while the frequency changes.
        phase += f / kRate;
        // The envelope multiplies three factors. The first is a linear attack over `attack`
        // seconds. The second is an optional exponential decay, skipped when decayRate is 0. The
        // third is a linear fade over the last 5% of the duration (u > 0.95), so the tone does not
        // end with a click.
        double env = std::min(1.0, t / attack) * (decayRate > 0 ? std::exp(-decayRate * t) : 1.0) * std::min(1.0, (1 - u) * 20);
        m[s0 + i] += float(amp * env * osc(w, phase));
    }
}

// Second-order IIR filter. b0..b2 and a1..a2 are the coefficients; x1, x2, y1 and y2 are the two
// previous inputs and outputs, carried between run() calls.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Only the first letter of kind is read: 'l' gives a low-pass, 'h' a high-pass, and anything
    // else a band-pass. The frequency is clamped to between 20 Hz and 0.45 of the sample rate, so
    // the filter stays below Nyquist.
    static Biquad make(const char* kind, double f, double q) {
        Biquad b;
        double w = 2 * M_PI * std::clamp(f, 20.0, kRate * 0.45) / kRate, cw = std::cos(w), sw = std::sin(w), alpha = sw / (2 * q);
        double a0;
        if (kind[0] == 'l') { b.b0 = (1 - cw) / 2; b.b1 = 1 - cw; b.b2 = (1 - cw) / 2; }
        else if (kind[0] == 'h') { b.b0 = (1 + cw) / 2; b.b1 = -(1 + cw); b.b2 = (1 + cw) / 2; }
        else { b.b0 = alpha; b.b1 = 0; b.b2 = -alpha; }
        // All coefficients are divided by a0, so run() can use an implicit leading denominator
        // term of 1.
        a0 = 1 + alpha;
        b.a1 = -2 * cw / a0; b.a2 = (1 - alpha) / a0;
        b.b0 /= a0; b.b1 /= a0; b.b2 /= a0;
        return b;
    }
    double run(double x) {
        // Direct-form difference equation. The state shift after it must follow the output
        // calculation, because the next sample needs this sample's input and output.
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

// Filtered noise whose filter frequency glides from f0 to f1.
void noise(Mono& m, double start, double dur, const char* kind, double f0, double f1, double q, double amp,
           double attack, double decayRate, uint64_t seed) {
    // Each call builds its own Rng from seed, so the same seed always yields the same noise.
    size_t s0 = at(start), n = at(dur);
    ensure(m, s0 + n);
    Rng rng(seed);
    Biquad bq = Biquad::make(kind, f0, q);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate, u = double(i) / n;
        // The filter is rebuilt every 32 samples to follow the exponential frequency glide. The
        // old delay state is copied into the new filter so the sweep has no reset transients;
        // building a fresh filter per sample would cost far more for little audible gain.
        if (i % 32 == 0) {
            Biquad nb = Biquad::make(kind, f0 * std::pow(f1 / f0, u), q);
            nb.x1 = bq.x1; nb.x2 = bq.x2; nb.y1 = bq.y1; nb.y2 = bq.y2;
            bq = nb;
        }
        // This uses the same three-part envelope as tone(), except the decay is always applied.
        // With decayRate 0 the decay factor is simply 1.
        double env = std::min(1.0, t / attack) * std::exp(-decayRate * t) * std::min(1.0, (1 - u) * 20);
        m[s0 + i] += float(amp * env * bq.run(rng.range(-1, 1)));
    }
}

// A creature's voice: a rough sawtooth through mouth-like formant filters.
void growl(Mono& m, double start, double dur, double f0, double f1, const std::vector<double>& formants, double amp,
           double rough, uint64_t seed, double attack = 0.03) {
    // The noise source, jitter and formant filters all draw from this generator or from local
    // state, so growl output depends only on its arguments.
    size_t s0 = at(start), n = at(dur);
    ensure(m, s0 + n);
    Rng rng(seed);
    std::vector<Biquad> fs;
    fs.reserve(formants.size());
    // Each formant is a band-pass with Q 6. The filters run in parallel on the same source and
    // their outputs are summed.
    for (double f : formants) fs.push_back(Biquad::make("b", f, 6));
    double phase = 0, jitter = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate, u = double(i) / n;
        // Pitch jitter is redrawn every 64 samples and held in between, giving a stepwise
        // roughness rather than per-sample noise. At rough=0.4 the pitch wanders by up to ±10%.
        if (i % 64 == 0) jitter = rng.range(-1, 1) * rough;
        // Pitch moves from f0 to f1 along a quarter sine, so it changes fastest at the start. At
        // u=0.5 it is already sin(π/4) ≈ 71% of the way to f1.
        double f = (f0 + (f1 - f0) * std::sin(u * M_PI * 0.5)) * (1 + jitter * 0.25);
        phase += f / kRate;
        double src = osc(Wave::Saw, phase) + rough * rng.range(-1, 1) * 0.6;
        double out = 0;
        for (auto& b : fs) out += b.run(src);
        // The envelope has no separate tail fade: (1-u)^0.7 reaches zero exactly at the end, and
        // falls more slowly early on than a linear ramp would.
        double env = std::min(1.0, t / attack) * std::pow(std::max(0.0, 1 - u), 0.7);
        m[s0 + i] += float(amp * env * out * 2.5);
    }
}

void distort(Mono& m, double drive) {
    // This is a tanh soft clip, divided by tanh(drive) so an input of 1 still maps to 1. With
    // drive 2, an input of 0.5 becomes tanh(1)/tanh(2) ≈ 0.79, which raises quieter parts toward
    // the peak.
    for (float& v : m) v = float(std::tanh(v * drive) / std::tanh(drive));
}

// Small room: a few feedback delays mixed under the dry signal.
void reverb(Mono& m, double mix, double tail = 0.35) {
    // The buffer is lengthened by the tail first, so the delay lines ring on past the end of the
    // dry sound.
    size_t extra = at(tail);
    m.resize(m.size() + extra, 0.f);
    Mono wet(m.size(), 0.f);
    const double delays[] = {0.0297, 0.0371, 0.0411, 0.0437};
    // Four parallel feedback comb lines with different delays. Each feeds back at 0.72 and is
    // mixed into wet at 0.25, so their echoes do not line up.
    for (double d : delays) {
        size_t k = at(d);
        Mono line(m.size(), 0.f);
        for (size_t i = 0; i < m.size(); ++i) {
            // The comb reads its own earlier output k samples back. Before the first echo is due,
            // the line just copies the dry signal.
            line[i] = m[i] + (i >= k ? line[i - k] * 0.72f : 0.f);
            wet[i] += line[i] * 0.25f;
        }
    }
    Biquad lp = Biquad::make("l", 3500, 0.7);
    // The wet sum is low-passed at 3500 Hz to dull the echoes, then added at `mix` on top of the
    // unchanged dry signal.
    for (size_t i = 0; i < m.size(); ++i) m[i] += float(mix * lp.run(wet[i]));
}

// The result is delayMs longer than the input, so the delayed right channel fits. The left channel
// carries the sound undelayed.
Stereo widen(const Mono& m, double delayMs, double pan = 0) {
    Stereo s;
    size_t d = at(delayMs / 1000.0);
    s.resize(m.size() + d);
    // Constant-power pan scaled by 1.41, so a centred pan gives each side a gain of about 1. At
    // pan -0.2 the gains are about 1.09 on the left and 0.89 on the right.
    double gl = std::sqrt(0.5 * (1 - pan)) * 1.41, gr = std::sqrt(0.5 * (1 + pan)) * 1.41;
    for (size_t i = 0; i < m.size(); ++i) {
        s.left[i] += float(m[i] * gl);
        // The right channel is a copy of the left delayed by d samples. That time offset is what
        // spreads a mono sound across the stereo field.
        s.right[i + d] += float(m[i] * gr);
    }
    return s;
}

// Every effect is written under "snd/" at the effect sample rate, with `peak` handed to writeWav.
// widthMs and pan go to widen().
void save(const Context& ctx, const std::string& name, const Mono& m, double peak = 0.8, double widthMs = 0.4, double pan = 0) {
    writeWav(ctx.path("snd/" + name), widen(m, widthMs, pan), kSfxRate, peak);
}

// --- the sounds -------------------------------------------------------------------------

Mono click(double pitch) {
    // A short band-passed noise tick on top of two decaying sine drops. pitch scales every
    // frequency, so 0.75 gives a lower click of the same shape.
    Mono m;
    noise(m, 0, 0.03, "b", 3000 * pitch, 2000 * pitch, 2, 0.8, 0.0005, 120, 11);
    tone(m, 0, 0.05, 900 * pitch, 500 * pitch, Wave::Sine, 0.5, 0.0005, 80);
    tone(m, 0.004, 0.06, 180 * pitch, 120 * pitch, Wave::Sine, 0.4, 0.001, 60);
    return m;
}

Mono footstep(uint64_t seed, double pitch) {
    Mono m;
    noise(m, 0, 0.09, "l", 900 * pitch, 300 * pitch, 0.7, 1.0, 0.002, 35, seed);
    noise(m, 0.01, 0.12, "b", 2500 * pitch, 1500 * pitch, 1.5, 0.25, 0.003, 40, seed + 1);
    tone(m, 0, 0.08, 90 * pitch, 60 * pitch, Wave::Sine, 0.6, 0.002, 40);
    return m;
}

// The four partial ratios are not whole multiples, which makes the sound bell-like rather than
// harmonic. Higher partials are quieter (0.5/(i+1)) and decay faster (rates 4, 7, 10, 13); each
// falls 0.2% in pitch. A short high-pass noise burst supplies the strike.
Mono metalChime(double base, double dur, uint64_t seed) {
    Mono m;
    const double partials[] = {1.0, 2.76, 5.4, 8.93};
    for (int i = 0; i < 4; ++i) tone(m, 0, dur, base * partials[i], base * partials[i] * 0.998, Wave::Sine, 0.5 / (i + 1), 0.001, 4 + i * 3);
    noise(m, 0, 0.02, "h", 4000, 4000, 0.7, 0.6, 0.0005, 150, seed);
    return m;
}

Mono coins() {
    Mono m;
    // The seed is fixed, so coins() gives identical output on every call. The money, chest and
    // catalogue sounds all reuse the same clatter.
    Rng rng(77);
    for (int i = 0; i < 7; ++i) {
        // Seven strikes about 55 ms apart, each nudged later by up to 30 ms. Each strike is 8%
        // quieter than the one before, so the seventh plays at 0.52.
        double t = i * 0.055 + rng.range(0, 0.03);
        Mono c = metalChime(rng.range(2200, 3600), 0.35, 100 + i);
        ensure(m, at(t) + c.size());
        for (size_t k = 0; k < c.size(); ++k) m[at(t) + k] += c[k] * float(1 - i * 0.08);
    }
    reverb(m, 0.2);
    return m;
}

Mono fanfare(const std::vector<double>& notes, double step, double lastLen) {
    Mono m;
    for (size_t i = 0; i < notes.size(); ++i) {
        // Each note lasts 1.6 steps, so consecutive notes overlap. Only the final note takes
        // lastLen, letting the last chord ring.
        double len = i + 1 == notes.size() ? lastLen : step * 1.6;
        // Each note has three layers: a saw at pitch with light vibrato, a sine an octave up, and
        // a triangle an octave down.
        tone(m, i * step, len, notes[i], notes[i], Wave::Saw, 0.18, 0.01, 1.5, 0.004);
        tone(m, i * step, len, notes[i] * 2, notes[i] * 2, Wave::Sine, 0.12, 0.01, 2.0);
        tone(m, i * step, len, notes[i] / 2, notes[i] / 2, Wave::Triangle, 0.2, 0.01, 1.5);
    }
    Biquad lp = Biquad::make("l", 2800, 0.7);
    for (float& v : m) v = float(lp.run(v));
    reverb(m, 0.45, 0.8);
    return m;
}

Mono swing(double pitch, double dur, uint64_t seed) {
    Mono m;
    // Band-passed noise rising from 500 to 2400 Hz times pitch. The attack is 40% of the duration,
    // so the whoosh swells before it fades.
    noise(m, 0, dur, "b", 500 * pitch, 2400 * pitch, 1.2, 1.0, dur * 0.4, 3, seed);
    return m;
}

Mono impact(double pitch, bool flesh, uint64_t seed) {
    Mono m;
    noise(m, 0, 0.18, "l", 2200 * pitch, 400 * pitch, 0.8, 1.0, 0.001, 22, seed);
    tone(m, 0, 0.2, 140 * pitch, 55 * pitch, Wave::Sine, 0.9, 0.001, 18);
    // Metal blows add a chime under the thud, and flesh blows add a low band of noise instead.
    // Both are then distorted.
    if (!flesh) {
        Mono c = metalChime(1200 * pitch, 0.4, seed + 5);
        ensure(m, c.size());
        for (size_t i = 0; i < c.size(); ++i) m[i] += c[i] * 0.6f;
    } else {
        noise(m, 0.01, 0.15, "b", 700, 300, 2, 0.6, 0.003, 20, seed + 9);
    }
    distort(m, 1.8);
    return m;
}

Mono creature(double f0, double f1, const std::vector<double>& formants, double dur, double rough, uint64_t seed, double drive = 2) {
    Mono m;
    growl(m, 0, dur, f0, f1, formants, 0.6, rough, seed);
    // A second, quieter voice a fifth above, starting 5 ms later, thickens the growl. The seed+1
    // gives it its own roughness.
    growl(m, 0.005, dur, f0 * 1.5, f1 * 1.5, formants, 0.25, rough, seed + 1);
    distort(m, drive);
    reverb(m, 0.25);
    return m;
}

Mono bones(uint64_t seed, int clatters) {
    Mono m;
    Rng rng(seed);
    for (int i = 0; i < clatters; ++i) {
        // Clatters land at random times in the first half second, and each gets its own noise
        // seed. More clatters therefore make a denser rattle.
        double t = rng.range(0, 0.5);
        noise(m, t, 0.05, "b", rng.range(1500, 3500), rng.range(800, 2000), 4, rng.range(0.4, 1.0), 0.0005, 60, seed + i);
        tone(m, t, 0.06, rng.range(500, 900), rng.range(300, 500), Wave::Triangle, 0.3, 0.0005, 50);
    }
    reverb(m, 0.3);
    return m;
}

Mono fireSpell(uint64_t seed) {
    Mono m;
    noise(m, 0, 0.9, "l", 400, 3000, 0.7, 1.0, 0.15, 2.5, seed);
    noise(m, 0, 0.9, "b", 150, 80, 1, 0.8, 0.05, 2, seed + 1);
    Rng rng(seed);
    // Twenty-five 10 ms high-pass crackles are scattered between 0.1 s and 0.8 s over the roar.
    for (int i = 0; i < 25; ++i) noise(m, rng.range(0.1, 0.8), 0.01, "h", 3000, 3000, 0.7, rng.range(0.2, 0.6), 0.0005, 200, seed + 10 + i);
    distort(m, 1.5);
    reverb(m, 0.3);
    return m;
}

Mono frostSpell(uint64_t seed) {
    Mono m;
    Rng rng(seed);
    // Fourteen random high sines start 35 ms apart and each rises by 2%, building a glassy
    // shimmer.
    for (int i = 0; i < 14; ++i) {
        double f = rng.range(1800, 4200);
        tone(m, i * 0.035, 0.6, f, f * 1.02, Wave::Sine, 0.18, 0.002, 6);
    }
    noise(m, 0, 0.8, "h", 5000, 2500, 0.7, 0.4, 0.05, 3, seed);
    reverb(m, 0.55, 0.8);
    return m;
}

Mono lightning(uint64_t seed) {
    Mono m;
    Rng rng(seed);
    // Twelve sharp high-pass cracks fall in the first quarter second, followed by a long low
    // rumble. Heavy distortion then merges them.
    for (int i = 0; i < 12; ++i) noise(m, rng.range(0, 0.25), 0.04, "h", 1500, 1500, 0.7, rng.range(0.6, 1.0), 0.0005, 60, seed + i);
    noise(m, 0.05, 1.4, "l", 300, 60, 0.7, 1.3, 0.02, 2.2, seed + 50);
    distort(m, 3);
    reverb(m, 0.4, 1.0);
    return m;
}

Mono sparkle(double base, bool rising, uint64_t seed) {
    Mono m;
    const double steps[] = {1, 1.25, 1.5, 2, 2.5, 3, 4};
    for (int i = 0; i < 7; ++i) {
        // The same seven pitch steps are played upward or reversed. With base 660 rising, the
        // pitches run from 660 to 2640; each has a faint partial at 2.01 times for shimmer.
        double f = base * (rising ? steps[i] : steps[6 - i]);
        tone(m, i * 0.06, 0.5, f, f, Wave::Sine, 0.22, 0.003, 5, 0.006);
        tone(m, i * 0.06, 0.5, f * 2.01, f * 2.01, Wave::Sine, 0.07, 0.003, 7);
    }
    noise(m, 0, 0.7, "h", 6000, 6000, 0.7, 0.08, 0.1, 3, seed);
    reverb(m, 0.6, 0.9);
    return m;
}

Mono darkSpell(uint64_t seed) {
    Mono m;
    tone(m, 0, 1.0, 220, 55, Wave::Saw, 0.4, 0.05, 1.5, 0.02);
    // Two saws a little apart in pitch fall together; their small frequency difference makes the
    // sound beat.
    tone(m, 0, 1.0, 233, 58, Wave::Saw, 0.4, 0.05, 1.5, 0.02);
    noise(m, 0, 1.0, "b", 300, 900, 3, 0.5, 0.2, 2, seed);
    Biquad lp = Biquad::make("l", 1500, 0.7);
    for (float& v : m) v = float(lp.run(v));
    reverb(m, 0.5, 0.8);
    return m;
}

Mono creak(double dur, double pitch, uint64_t seed) {
    Mono m;
    Rng rng(seed);
    size_t n = at(dur);
    m.resize(n, 0.f);
    // Stick-slip: a train of pulses whose rate wanders, through a wooden resonance.
    double t = 0;
    // Each loop drops one impulse and jumps ahead by one period. At pitch 1 the rate stays between
    // 10 and 150 per second, so the loop always advances and ends. Impulses whose index rounds
    // past n are dropped.
    while (t < dur) {
        double rate = pitch * (80 + 60 * std::sin(t / dur * M_PI * 2.3) + rng.range(-10, 10));
        size_t i = at(t);
        if (i < n) m[i] += float(rng.range(0.5, 1.0));
        t += 1.0 / rate;
    }
    Biquad b1 = Biquad::make("b", 450 * pitch, 5), b2 = Biquad::make("b", 1100 * pitch, 6);
    // Two body resonances, at 450 and 1100 Hz times pitch, turn the impulses into a wooden creak.
    for (float& v : m) v = float(b1.run(v) + 0.6 * b2.run(v));
    // A 50 ms fade-in and a 100 ms fade-out are applied. Without them the filtered train would
    // start and stop abruptly.
    for (size_t i = 0; i < n; ++i) m[i] *= float(std::min(1.0, i / (0.05 * kRate)) * std::min(1.0, (n - i) / (0.1 * kRate)));
    return m;
}

void mixIn(Mono& m, const Mono& add, double start, double gain) {
    size_t s0 = at(start);
    // The target grows as needed, so a layer may run past the current end.
    ensure(m, s0 + add.size());
    for (size_t i = 0; i < add.size(); ++i) m[s0 + i] += float(add[i] * gain);
}

// A sound named in the item catalogue that none of the fixed ones covers: chosen by its name.
Mono byName(const std::string& name, uint64_t seed) {
    // Matching is by plain substring, and the tests run in order with the first hit winning. For
    // example, "firebolt.wav" hits the fire test before "bolt" is checked, and a "blades" name
    // takes the storm branch before the sword line is reached.
    auto has = [&](const char* w) { return name.find(w) != std::string::npos; };
    if (has("fire") || has("flame") || has("burn")) return fireSpell(seed);
    if (has("ice") || has("frost") || has("cold")) return frostSpell(seed);
    if (has("light") || has("thund") || has("zap") || has("shock") || has("bolt")) return lightning(seed);
    if (has("quake") || has("earth") || has("rumble")) {
        Mono m;
        noise(m, 0, 1.6, "l", 160, 50, 0.7, 1.4, 0.1, 1.6, seed);
        tone(m, 0, 1.6, 45, 35, Wave::Sine, 0.8, 0.2, 1.2);
        distort(m, 2.5);
        reverb(m, 0.4, 0.8);
        return m;
    }
    if (has("storm") || has("blades") || has("wind")) {
        Mono m = swing(1.2, 1.0, seed);
        // Five shorter, higher swings start 0.15 s apart over one long swing, with a thin chime
        // beneath them.
        for (int i = 0; i < 5; ++i) mixIn(m, swing(1.6 + i * 0.2, 0.25, seed + 1 + i), 0.1 + i * 0.15, 0.8);
        mixIn(m, metalChime(2200, 0.6, seed + 9), 0.3, 0.3);
        reverb(m, 0.3);
        return m;
    }
    if (has("heal") || has("holy") || has("bless")) return sparkle(660, true, seed);
    if (has("drain") || has("dark") || has("curse") || has("blood")) return darkSpell(seed);
    if (has("bow") || has("arrow")) { Mono m = swing(2.2, 0.25, seed); tone(m, 0, 0.15, 180, 140, Wave::Triangle, 0.5, 0.001, 25); return m; }
    if (has("swing") || has("sword") || has("blade") || has("axe") || has("whoosh")) return swing(1.0, 0.3, seed);
    if (has("hit") || has("punch") || has("smash") || has("hammer") || has("mace") || has("blunt") || has("club") || has("thud"))
        return impact(0.9, true, seed);
    if (has("staff") || has("wand") || has("stick")) { Mono m = swing(0.7, 0.35, seed); mixIn(m, impact(1.4, true, seed + 1), 0.25, 0.4); return m; }
    if (has("potion") || has("drink") || has("gulp")) { Mono m; for (int i = 0; i < 4; ++i) tone(m, i * 0.11, 0.1, 300 + i * 30, 500 + i * 40, Wave::Sine, 0.5, 0.01, 20); return m; }
    if (has("page") || has("book") || has("scroll") || has("paper")) { Mono m; noise(m, 0, 0.35, "b", 2500, 5000, 1, 0.7, 0.08, 6, seed); return m; }
    if (has("door") || has("gate")) return creak(1.2, 1.0, seed);
    if (has("coin") || has("money") || has("jade") || has("gold")) return coins();
    if (has("magic") || has("spell") || has("cast")) return sparkle(520, true, seed);
    if (has("equip") || has("armo") || has("shield") || has("helm") || has("mail")) return metalChime(700, 0.4, seed);
    // Names that match none of the words above fall back to a slightly higher interface click.
    return click(1.3);
}

using Maker = Mono (*)();

} // namespace

void addSoundJobs(std::vector<Job>& jobs) {
    jobs.push_back({"interface sounds", 2, [](const Context& ctx) {
        save(ctx, "click.wav", click(1.0), 0.7);
        save(ctx, "clik.wav", click(0.75), 0.7);
        {
            Mono m = click(1.6);
            // A short square blip rising from 1400 to 1800 Hz is laid after the click.
            tone(m, 0.03, 0.06, 1400, 1800, Wave::Square, 0.08, 0.001, 40);
            save(ctx, "switch.wav", m, 0.6);
        }
        {
            Mono m;
            tone(m, 0, 0.12, 880, 880, Wave::Sine, 0.5, 0.003, 8);
            tone(m, 0.12, 0.2, 1320, 1320, Wave::Sine, 0.5, 0.003, 8);
            save(ctx, "bp.wav", m, 0.6);
        }
        save(ctx, "money.wav", coins(), 0.75);
        save(ctx, "levup.wav", fanfare({261.6, 329.6, 392.0, 523.3, 659.3}, 0.13, 1.2), 0.8, 8);
        save(ctx, "statup.wav", sparkle(440, true, 31), 0.7, 6);
        {
            Mono m = metalChime(520, 0.5, 41);
            mixIn(m, impact(0.8, false, 42), 0, 0.6);
            save(ctx, "ar.wav", m, 0.75);
        }
        {
            Mono m;
            noise(m, 0, 0.05, "l", 500, 500, 0.7, 0.01, 0.01, 10, 51);
            // A very short, low-level low-passed noise burst, written with a very small peak
            // value.
            save(ctx, "a.wav", m, 0.002);
        }
        // Two footstep variants with different seeds and pitches are panned slightly left and
        // right, so alternate steps differ.
        save(ctx, "w1.wav", footstep(61, 1.0), 0.45, 0.3, -0.2);
        save(ctx, "w2.wav", footstep(62, 0.9), 0.45, 0.3, 0.2);
        save(ctx, "pickup.wav", sparkle(880, true, 71), 0.6, 5);
        {
            Mono m;
            for (int i = 0; i < 4; ++i) tone(m, i * 0.11, 0.1, 300 + i * 30, 500 + i * 40, Wave::Sine, 0.5, 0.01, 20);
            noise(m, 0.45, 0.2, "b", 900, 600, 3, 0.3, 0.02, 10, 81);
            save(ctx, "potion.wav", m, 0.6);
        }
        {
            Mono m;
            noise(m, 0, 0.35, "b", 2500, 5000, 1, 0.7, 0.08, 6, 91);
            noise(m, 0.25, 0.25, "b", 4000, 2200, 1, 0.5, 0.05, 8, 92);
            save(ctx, "page.wav", m, 0.6);
        }
        {
            Mono m = metalChime(700, 0.4, 101);
            noise(m, 0, 0.2, "b", 1500, 900, 1.5, 0.5, 0.005, 14, 102);
            save(ctx, "equip.wav", m, 0.6);
        }
        {
            Mono m = creak(1.3, 1.0, 111);
            mixIn(m, impact(0.5, true, 112), 1.2, 0.9);
            reverb(m, 0.35, 0.6);
            save(ctx, "door.wav", m, 0.8, 1);
        }
        {
            Mono m = creak(0.7, 1.4, 121);
            mixIn(m, coins(), 0.5, 0.5);
            save(ctx, "chest.wav", m, 0.75, 1);
        }
    }});
    jobs.push_back({"combat sounds", 3, [](const Context& ctx) {
        save(ctx, "swing.wav", swing(1.0, 0.3, 201), 0.7, 1);
        save(ctx, "swing2.wav", swing(0.6, 0.45, 202), 0.75, 1);
        {
            Mono m = swing(1.6, 0.22, 203);
            mixIn(m, metalChime(2400, 0.5, 204), 0.05, 0.3);
            save(ctx, "slash.wav", m, 0.7, 1);
        }
        save(ctx, "punch.wav", impact(1.3, true, 205), 0.7);
        save(ctx, "hit.wav", impact(1.0, true, 206), 0.8);
        save(ctx, "hit2.wav", impact(0.8, false, 207), 0.8);
        {
            Mono m = swing(2.2, 0.25, 208);
            tone(m, 0, 0.15, 180, 140, Wave::Triangle, 0.5, 0.001, 25);
            save(ctx, "bow.wav", m, 0.7);
        }
        // The hero's own pain and death.
        save(ctx, "pain.wav", creature(150, 110, {600, 1100, 2500}, 0.35, 0.25, 211, 1.5), 0.7);
        save(ctx, "die.wav", creature(140, 70, {550, 950, 2400}, 1.1, 0.3, 212, 1.5), 0.75, 2);
        // Creatures: skeleton, wolf, goblin, goblin shaman, troll, the wraith lord.
        save(ctx, "skelalert.wav", bones(221, 10), 0.7, 2);
        save(ctx, "skelpain.wav", bones(222, 5), 0.7, 1);
        {
            Mono m = bones(223, 18);
            mixIn(m, impact(0.6, true, 224), 0.35, 0.5);
            save(ctx, "skeldie.wav", m, 0.75, 2);
        }
        save(ctx, "wolfalert.wav", creature(380, 620, {800, 1400, 2800}, 1.4, 0.08, 231, 1.2), 0.7, 3);
        save(ctx, "wolfpain.wav", creature(700, 450, {900, 1800, 3000}, 0.3, 0.15, 232, 1.5), 0.7);
        save(ctx, "wolfdie.wav", creature(500, 200, {700, 1300, 2600}, 0.9, 0.2, 233, 1.5), 0.7, 2);
        save(ctx, "gobalert.wav", creature(260, 340, {700, 1700, 2900}, 0.5, 0.35, 241, 2.5), 0.7);
        save(ctx, "gobpain.wav", creature(320, 240, {800, 1800, 3000}, 0.25, 0.4, 242, 2.5), 0.7);
        save(ctx, "gobdie.wav", creature(300, 120, {700, 1500, 2800}, 0.8, 0.45, 243, 2.5), 0.7, 2);
        save(ctx, "shamalert.wav", creature(200, 300, {500, 1200, 2600}, 0.8, 0.2, 251, 2), 0.7, 2);
        save(ctx, "ghoulalert.wav", creature(170, 260, {450, 1000, 2300}, 0.9, 0.6, 281, 2), 0.7, 2);
        save(ctx, "ghoulpain.wav", creature(220, 150, {500, 1100, 2400}, 0.3, 0.6, 282, 2), 0.7);
        save(ctx, "ghouldie.wav", creature(190, 60, {450, 900, 2200}, 1.0, 0.65, 283, 2), 0.75, 2);
        save(ctx, "trollalert.wav", creature(70, 95, {300, 700, 1900}, 1.3, 0.5, 261, 3.5), 0.85, 4);
        save(ctx, "trollpain.wav", creature(90, 70, {350, 800, 2000}, 0.45, 0.5, 262, 3.5), 0.8, 2);
        save(ctx, "trolldie.wav", creature(80, 40, {300, 650, 1800}, 1.6, 0.55, 263, 3.5), 0.85, 4);
        {
            Mono m = creature(55, 75, {250, 600, 1500}, 2.0, 0.4, 271, 3);
            mixIn(m, darkSpell(272), 0, 0.6);
            save(ctx, "bossalert.wav", m, 0.85, 6);
        }
        save(ctx, "bosspain.wav", creature(70, 55, {280, 650, 1600}, 0.5, 0.45, 273, 3), 0.8, 3);
        {
            Mono m = creature(65, 30, {260, 600, 1500}, 2.6, 0.5, 274, 3);
            mixIn(m, lightning(275), 0.4, 0.5);
            save(ctx, "bossdie.wav", m, 0.9, 8);
        }
    }});
    jobs.push_back({"spell sounds", 2, [](const Context& ctx) {
        save(ctx, "fire.wav", fireSpell(301), 0.8, 4);
        save(ctx, "frost.wav", frostSpell(302), 0.7, 6);
        save(ctx, "lightning.wav", lightning(303), 0.85, 5);
        save(ctx, "heal.wav", sparkle(660, true, 304), 0.7, 6);
        save(ctx, "drain.wav", darkSpell(305), 0.75, 5);
        save(ctx, "spell.wav", sparkle(520, true, 306), 0.7, 6);
        {
            Mono m = darkSpell(307);
            mixIn(m, fireSpell(308), 0.1, 0.5);
            save(ctx, "magic.wav", m, 0.8, 5);
        }
        {
            Mono m;
            tone(m, 0, 1.2, 110, 220, Wave::Saw, 0.3, 0.2, 1, 0.03);
            noise(m, 0, 1.2, "b", 200, 2000, 2, 0.6, 0.3, 1.5, 309);
            distort(m, 2);
            reverb(m, 0.5, 1.0);
            save(ctx, "stone.wav", m, 0.8, 4);
        }
        {
            Mono m = fireSpell(310);
            mixIn(m, impact(0.5, true, 311), 0.7, 1.0);
            mixIn(m, lightning(312), 0.7, 0.4);
            save(ctx, "meteor.wav", m, 0.9, 5);
        }
    }});
    // Sounds named by the catalogue or the quest's other files that the lists above do not make.
    jobs.push_back({"catalogue sounds", 0.5, [](const Context& ctx) {
        // These are exactly the file names saved by the three jobs above. Catalogue names that
        // match one of them are not remade.
        static const char* known[] = {"click.wav", "clik.wav", "switch.wav", "bp.wav", "money.wav", "levup.wav", "statup.wav",
            "ar.wav", "a.wav", "w1.wav", "w2.wav", "pickup.wav", "potion.wav", "page.wav", "equip.wav", "door.wav", "chest.wav",
            "swing.wav", "swing2.wav", "slash.wav", "punch.wav", "hit.wav", "hit2.wav", "bow.wav", "pain.wav", "die.wav",
            "skelalert.wav", "skelpain.wav", "skeldie.wav", "wolfalert.wav", "wolfpain.wav", "wolfdie.wav", "gobalert.wav",
            "gobpain.wav", "gobdie.wav", "shamalert.wav", "ghoulalert.wav", "ghoulpain.wav", "ghouldie.wav", "trollalert.wav", "trollpain.wav", "trolldie.wav", "bossalert.wav",
            "bosspain.wav", "bossdie.wav", "fire.wav", "frost.wav", "lightning.wav", "heal.wav", "drain.wav", "spell.wav",
            "magic.wav", "stone.wav", "meteor.wav"};
        std::map<std::string, int> wanted;
        for (const auto& it : ctx.items) {
            std::string s = it.sound;
            // Item sound names are lowercased before comparison, so "Click.WAV" counts as the
            // existing click.wav.
            for (char& ch : s) ch = char(std::tolower(uint8_t(ch)));
            // Names are only accepted if they end in ".wav", have at least one character before
            // it, and contain no slash or backslash. Anything else is skipped.
            if (s.size() < 5 || s.substr(s.size() - 4) != ".wav" || s.find_first_of("/\\") != std::string::npos) continue;
            bool have = false;
            for (const char* k : known) have = have || s == k;
            // Keyed in a std::map, so duplicate names collapse into one file. When several items
            // share a sound, the last item's index is the one kept.
            if (!have) wanted[s] = it.index;
        }
        // These names are compared as given, without lowercasing. Any name already taken from the
        // items keeps its item index.
        for (const std::string& s : ctx.namedSounds) {
            bool have = false;
            for (const char* k : known) have = have || s == k;
            uint32_t h = 0;
            // A simple multiply-by-31 string hash, wrapping in 32 bits. It gives each extra name a
            // stable seed offset from 1000 up to 100999.
            for (char ch : s) h = h * 31 + uint8_t(ch);
            if (!have && !wanted.count(s)) wanted[s] = 1000 + int(h % 100000);
        }
        // Each file's seed is 400 plus its index, so a given item or name always produces the same
        // sound.
        for (const auto& [name, index] : wanted) save(ctx, name, byName(name, 400 + uint64_t(index)), 0.75, 2);
    }});
}

} // namespace tv::assets
