/*
 * Hashes every drawing call into one 64-bit FNV-1a signature, each call starting with its tag,
 * while tracking the current clip and the clipped areas of moving 3D views. A call made while the
 * clip overlaps a moving area recorded earlier sets overdrawn, so a view drawn over another's area
 * counts as well.
 */
#include "ui/FrameSignature.h"

#include "platform/video/VideoFrame.h"
#include "ui/SceneView.h"

namespace tv::ui {

namespace {

// Each kind of call starts with its own tag, so different calls with equal numbers differ.
enum Tag : std::uint64_t { ClipTag = 1, FillTag, FrameTag, PictureTag, TextTag, VideoTag, ViewTag };

}  // namespace

void FrameSignature::mix(std::uint64_t value) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        // Takes all eight bytes, lowest first, so a small number costs as much to mix as a large
        // one.
        hash_ ^= (value >> (8 * i)) & 0xFF;
        hash_ *= 0x100000001b3ULL;
    }
}

void FrameSignature::mix(const Rect& r) {
    // Packs x and y into one word through 32-bit casts, so negative coordinates keep their bits: x
    // -1 and y 2 mix as 0xFFFFFFFF00000002.
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x)) << 32) | static_cast<std::uint32_t>(r.y));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.w)) << 32) | static_cast<std::uint32_t>(r.h));
}

void FrameSignature::mix(Colour c) {
    mix(static_cast<std::uint64_t>(c.r) | static_cast<std::uint64_t>(c.g) << 8 | static_cast<std::uint64_t>(c.b) << 16 |
        static_cast<std::uint64_t>(c.a) << 24);
}

void FrameSignature::mix(const std::string& bytes) {
    // The length goes first, so two strings mixed one after the other cannot trade bytes and still
    // give the same signature.
    mix(bytes.size());
    for (unsigned char ch : bytes) {
        hash_ ^= ch;
        hash_ *= 0x100000001b3ULL;
    }
}

void FrameSignature::drawing() {
    // Tests the clip, not the drawn shape, against each moving area, so anything drawn under an
    // overlapping clip counts.
    for (const Rect& area : movingAreas_)
        if (!clip_.intersect(area).empty()) overdrawn_ = true;
}

void FrameSignature::setClip(const Rect& clip) {
    mix(ClipTag);
    mix(clip);
    clip_ = clip;
}

void FrameSignature::fillRect(const Rect& r, Colour c) {
    drawing();
    mix(FillTag);
    mix(r);
    mix(c);
}

void FrameSignature::frameRect(const Rect& r, Colour c) {
    drawing();
    mix(FrameTag);
    mix(r);
    mix(c);
}

void FrameSignature::drawPicture(const std::string& path, Point at, Point fallbackSize, bool whiteTransparent) {
    drawing();
    mix(PictureTag);
    mix(path);
    mix(Rect{at.x, at.y, fallbackSize.x, fallbackSize.y});
    mix(whiteTransparent ? 1 : 0);
}

void FrameSignature::drawText(const FontSpec& font, const std::u32string& text, Point at, Colour c) {
    drawing();
    mix(TextTag);
    mix(font.face);
    // The size is shifted up one bit with boldness in the lowest, so size 12 plain and size 12
    // bold differ.
    mix(static_cast<std::uint64_t>(font.pixelSize()) << 1 | (font.bold ? 1 : 0));
    mix(text.size());
    for (char32_t ch : text) mix(static_cast<std::uint64_t>(ch));
    mix(Rect{at.x, at.y, 0, 0});
    mix(c);
}

void FrameSignature::drawVideoFrame(const VideoFrame& frame, const Rect& dest) {
    // A new picture of the same player keeps its buffer and gets a new serial.
    drawing();
    mix(VideoTag);
    mix(reinterpret_cast<std::uintptr_t>(&frame));
    mix(frame.serial);
    mix(dest);
}

void FrameSignature::drawSceneView(SceneView& view) {
    drawing();
    const std::optional<std::uint64_t> revision = view.stillPicture();
    mix(ViewTag);
    mix(reinterpret_cast<std::uintptr_t>(&view));
    mix(view.area());
    // A moving view's clipped area is kept and its overlay left out; a still one adds its revision
    // and then hashes its overlay's calls like any others.
    if (!revision) {
        movingAreas_.push_back(view.area().intersect(clip_));
        return;
    }
    mix(*revision);
    view.drawOverlay(*this);
}

}  // namespace tv::ui
