/*
 * Holds one decoded animated picture and a BGRA copy of its current frame for the painter. show
 * loads frame 0 with playback stopped. play records a start time, and each tick asks the picture
 * which frame is due for the time since then, converting it only when the index changes.
 */
#include "lobby/screens/AnimatedGifView.h"

#include "ui/Painter.h"

namespace tv {

bool AnimatedGifView::open(AnimatedPictureLoader& loader, const std::string& path) {
    return show(loader.loadShared(path));
}

bool AnimatedGifView::show(std::shared_ptr<const AnimatedPicture> picture) {
    if (!picture || picture->frames.empty()) return false;
    picture_ = std::move(picture);
    playing_ = false;
    frame_.width = picture_->width;
    frame_.height = picture_->height;
    showFrame(0);
    return true;
}

void AnimatedGifView::play(std::uint32_t nowMs) {
    playing_ = picture_ != nullptr;
    startMs_ = nowMs;
}

void AnimatedGifView::tick(std::uint32_t nowMs) {
    if (!playing_ || !picture_) return;
    // Unsigned subtraction keeps the elapsed time right even when the clock wraps past its
    // maximum.
    std::size_t index = picture_->frameAt(static_cast<std::uint32_t>(nowMs - startMs_));
    if (index != shown_) showFrame(index);
}

void AnimatedGifView::showFrame(std::size_t index) {
    const auto& rgba = picture_->frames.at(index).rgba;
    frame_.bgra.resize(rgba.size());
    // Swaps red and blue in each 4-byte pixel; a trailing partial pixel is left as resize made it.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        frame_.bgra[i] = rgba[i + 2];
        frame_.bgra[i + 1] = rgba[i + 1];
        frame_.bgra[i + 2] = rgba[i];
        frame_.bgra[i + 3] = rgba[i + 3];
    }
    shown_ = index;
    // Each frame shown gets a new serial.
    ++frame_.serial;
}

void AnimatedGifView::draw(ui::Painter& painter, ui::Point origin) {
    if (!picture_) return;
    painter.drawVideoFrame(frame_, {origin.x + rect.x, origin.y + rect.y, frame_.width, frame_.height});
}

}  // namespace tv
