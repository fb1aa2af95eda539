#pragma once
#include "platform/gif/AnimatedPicture.h"

namespace tv {

// Animated GIF files through giflib: frames composed on the canvas with
// their offsets, transparency and disposal, delays in milliseconds (a delay
// of 0 or 10 ms is shown as 100 ms, as browsers do).
class GifDecoder : public AnimatedPictureLoader {
public:
    // Canvases larger than this (either side), or frames whose canvases
    // would take more than maxBytes together, are refused.
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxBytes = 256u << 20;

    std::optional<AnimatedPicture> load(const std::string& path, std::string& error) override;
};

}  // namespace tv
