/*
 * Turns stereo float samples into a 16-bit PCM WAV file. writeWav scales the samples so their
 * largest magnitude equals peak, ramps both ends, then passes the bytes from wavBytes to
 * writeFile.
 */
#include "Wav.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace tv::assets {

std::string wavBytes(const Stereo& s, int rate) {
    const uint32_t frames = uint32_t(s.size());
    // Four bytes per frame, two 16-bit channels. The 44-byte header comes first.
    const uint32_t dataBytes = frames * 4;
    std::string out(44 + dataBytes, '\0');
    // Both writers store values little-endian, as RIFF requires.
    auto put16 = [&](size_t at, uint16_t v) { out[at] = char(v & 255); out[at + 1] = char(v >> 8); };
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 255); };
    out.replace(0, 4, "RIFF");
    put32(4, 36 + dataBytes);
    out.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 1);               // PCM
    put16(22, 2);               // stereo
    put32(24, uint32_t(rate));
    // Byte rate is rate × 4, block align is 4 bytes, and the samples are 16 bits.
    put32(28, uint32_t(rate) * 4);
    put16(32, 4);
    put16(34, 16);
    out.replace(36, 4, "data");
    put32(40, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        // Clamps to ±1, scales by 32767 and rounds, so -1 maps to -32767.
        auto q = [](float v) { return int16_t(std::lrint(std::clamp(v, -1.f, 1.f) * 32767.f)); };
        put16(44 + i * 4, uint16_t(q(s.left[i])));
        put16(46 + i * 4, uint16_t(q(s.right[i])));
    }
    return out;
}

bool writeWav(const std::string& path, Stereo s, int rate, double peak) {
    float m = 0;
    for (size_t i = 0; i < s.size(); ++i) m = std::max({m, std::abs(s.left[i]), std::abs(s.right[i])});
    // Silent input, with a peak of 0, is left unscaled, avoiding a division by zero.
    if (m > 0) {
        float k = float(peak / m);
        for (size_t i = 0; i < s.size(); ++i) { s.left[i] *= k; s.right[i] *= k; }
    }
    // Short fades so no sound starts or stops with a click.
    size_t fade = std::min<size_t>(s.size() / 4, size_t(rate) / 200);
    for (size_t i = 0; i < fade; ++i) {
        float k = float(i) / float(fade);
        s.left[i] *= k; s.right[i] *= k;
        s.left[s.size() - 1 - i] *= k; s.right[s.size() - 1 - i] *= k;
    }
    return writeFile(path, wavBytes(s, rate));
}

} // namespace tv::assets
