#pragma once
#include <cstdint>
#include <span>

#include "platform/gif/AnimatedPicture.h"

namespace tv {

// Animated GIF files through giflib: frames composed on the canvas with
// their offsets, transparency and disposal, delays in milliseconds (a delay
// of 0 or 10 ms is shown as 100 ms, as browsers do).
//
// The file is read record by record and every size is checked before the
// pixels it announces are decoded or stored, so a small hostile file cannot
// make the decoder allocate or work much. Thread-safe: it keeps no state.
class GifDecoder : public AnimatedPictureLoader {
public:
    // A canvas or a frame larger than this on either side is refused.
    static constexpr int kMaxSide = 2048;
    // Every frame is stored as a whole canvas and decodes its own rectangle: the larger
    // of the two areas, summed over the frames, may not pass this (64 MiB of RGBA).
    static constexpr std::uint64_t kMaxPixels = 16u << 20;
    static constexpr std::size_t kMaxFrames = 1000;
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    std::optional<AnimatedPicture> load(const std::string& path, std::string& error) override;

    // The same from bytes in memory; `error` says what is wrong, without a file name.
    static std::optional<AnimatedPicture> decode(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace tv
