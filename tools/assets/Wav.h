#pragma once
// PCM sound buffers and the WAV writer (22050 Hz, 16-bit, stereo: the format the sound slots expect).
#include <string>
#include <vector>

namespace tv::assets {

constexpr int kSfxRate = 22050;

struct Stereo {
    std::vector<float> left, right;
    size_t size() const { return left.size(); }
    void resize(size_t n) { left.resize(n, 0.f); right.resize(n, 0.f); }
};

// Scales to the given peak (0..1) and writes 16-bit stereo PCM.
bool writeWav(const std::string& path, Stereo sound, int rate, double peak);
std::string wavBytes(const Stereo& sound, int rate);

} // namespace tv::assets
