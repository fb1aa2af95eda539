#pragma once
#include <cstdint>
#include <memory>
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
    // Shows a picture decoded elsewhere; false (the old picture kept) for none.
    bool show(std::shared_ptr<const AnimatedPicture> picture);
    const AnimatedPicture* picture() const { return picture_.get(); }
    void play(std::uint32_t nowMs);
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }
    bool hasPicture() const { return picture_ != nullptr; }
    std::size_t shownFrame() const { return shown_; }

    // Shows the frame due at nowMs.
    void tick(std::uint32_t nowMs);
    void draw(ui::Painter& painter, ui::Point origin) override;

private:
    void showFrame(std::size_t index);

    std::shared_ptr<const AnimatedPicture> picture_;
    VideoFrame frame_;  // the shown frame, as the painter takes it
    std::size_t shown_ = 0;
    bool playing_ = false;
    std::uint32_t startMs_ = 0;
};

}  // namespace tv
