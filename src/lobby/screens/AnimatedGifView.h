#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gif/AnimatedPicture.h"
#include "platform/video/VideoFrame.h"
#include "ui/Control.h"

namespace tv {

// The lobby's animated-GIF control (`anigif`, the guild logo): shows the frames of an
// animated picture at its own size, moved on by the screen's tick while it plays.
class AnimatedGifView : public ui::Control {
public:
    AnimatedGifView(std::string name, ui::Rect rect) : ui::Control(std::move(name), rect) {}

    // Opens a picture file; false (the old picture kept) when it does not load.
    bool open(AnimatedPictureLoader& loader, const std::string& path);
    void play(std::uint32_t nowMs);
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }
    bool hasPicture() const { return picture_.has_value(); }
    const std::string& file() const { return file_; }
    std::size_t shownFrame() const { return shown_; }

    // Shows the frame due at nowMs.
    void tick(std::uint32_t nowMs);
    void draw(ui::Painter& painter, ui::Point origin) override;

private:
    void showFrame(std::size_t index);

    std::optional<AnimatedPicture> picture_;
    std::string file_;
    VideoFrame frame_;  // the shown frame, as the painter takes it
    std::size_t shown_ = 0;
    bool playing_ = false;
    std::uint32_t startMs_ = 0;
};

}  // namespace tv
