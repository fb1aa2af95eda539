#pragma once
#include <cstdint>
#include <vector>

namespace tv {

// One decoded picture of a video: 32-bit pixels, bytes B, G, R, A in memory, rows top
// to bottom. `serial` grows with every new picture, so a viewer uploads only new ones.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;
    std::uint64_t serial = 0;
};

}  // namespace tv
