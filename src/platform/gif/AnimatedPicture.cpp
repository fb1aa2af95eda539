#include "platform/gif/AnimatedPicture.h"

namespace tv {

// Adds every frame's delay; an empty picture gives 0.
std::uint64_t AnimatedPicture::cycleMs() const {
    std::uint64_t total = 0;
    for (const auto& f : frames) total += f.delayMs;
    return total;
}

// The loader's error text is dropped, and a picture with no frames is treated as not loading.
std::shared_ptr<const AnimatedPicture> AnimatedPictureLoader::loadShared(const std::string& path) {
    std::string error;
    auto picture = load(path, error);
    if (!picture || picture->frames.empty()) return nullptr;
    return std::make_shared<const AnimatedPicture>(std::move(*picture));
}

std::size_t AnimatedPicture::frameAt(std::uint64_t elapsedMs) const {
    std::uint64_t cycle = cycleMs();
    if (frames.size() < 2 || cycle == 0) return 0;
    // Delays 100 and 200 give a 300 ms cycle: 350 ms falls at 50 into frame 0, 450 ms at 150, past
    // frame 0's 100, into frame 1.
    std::uint64_t t = elapsedMs % cycle;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (t < frames[i].delayMs) return i;
        t -= frames[i].delayMs;
    }
    return frames.size() - 1;
}

}  // namespace tv
