#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// A picture of one or more frames, each a full canvas of RGBA bytes (row by
// row, 4 bytes a pixel) shown for its delay; the last frame leads back to the
// first. The lobby's banner and guild logo are such pictures.
struct AnimatedPicture {
    struct Frame {
        std::vector<std::uint8_t> rgba;
        std::uint32_t delayMs = 100;
    };
    int width = 0;
    int height = 0;
    std::vector<Frame> frames;

    std::uint64_t cycleMs() const;
    // The frame to show at elapsedMs since the animation started.
    std::size_t frameAt(std::uint64_t elapsedMs) const;
};

// What the screens use to load an animated picture from a file.
class AnimatedPictureLoader {
public:
    virtual ~AnimatedPictureLoader() = default;
    // Nothing, with a reason in error, when the file is not a picture it reads.
    virtual std::optional<AnimatedPicture> load(const std::string& path, std::string& error) = 0;
    // The same, to be shared by whoever shows it; null when it does not load.
    std::shared_ptr<const AnimatedPicture> loadShared(const std::string& path);
};

}  // namespace tv
