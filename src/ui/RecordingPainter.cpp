/*
 * Records each draw call whose rectangle meets the current clip as a Draw, using fixed text
 * metrics. Test queries search that record from the newest entry back.
 */
#include "ui/RecordingPainter.h"

namespace tv::ui {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void RecordingPainter::fillRect(const Rect& r, Colour c) {
    if (visible(r)) draws_.push_back({Draw::Kind::Fill, {}, r, c});
}

void RecordingPainter::frameRect(const Rect& r, Colour c) {
    if (visible(r)) draws_.push_back({Draw::Kind::Frame, {}, r, c});
}

void RecordingPainter::drawPicture(const std::string& path, Point at, Point fallbackSize, bool whiteTransparent) {
    // No picture is loaded, so fallbackSize is the rectangle that is recorded and clipped.
    Rect r{at.x, at.y, fallbackSize.x, fallbackSize.y};
    if (visible(r)) draws_.push_back({Draw::Kind::Picture, path, r, colours::white, whiteTransparent});
}

void RecordingPainter::drawPictureStretched(const std::string& path, const Rect& dest, bool whiteTransparent) {
    if (visible(dest)) draws_.push_back({Draw::Kind::Picture, path, dest, colours::white, whiteTransparent, true});
}

void RecordingPainter::drawText(const FontSpec& font, const std::u32string& text, Point at, Colour c) {
    // Text is clipped by its measured box: five characters at 10 points make a 30 by 15 rectangle.
    Rect r{at.x, at.y, textWidth(font, text), lineHeight(font)};
    if (visible(r)) draws_.push_back({Draw::Kind::Text, toUtf8(text), r, c});
}

int RecordingPainter::textWidth(const FontSpec&, const std::u32string& text) {
    return static_cast<int>(text.size()) * 6;
}

// The product is truncated, so 11 points gives 16, not 16.5.
int RecordingPainter::lineHeight(const FontSpec& font) { return static_cast<int>(font.points * 1.5f); }

void RecordingPainter::drawVideoFrame(const VideoFrame&, const Rect& dest) {
    if (visible(dest)) draws_.push_back({Draw::Kind::Video, {}, dest, colours::black});
}

bool RecordingPainter::drewPicture(const std::string& file) const { return picture(file) != nullptr; }
bool RecordingPainter::drewText(const std::string& t) const { return text(t) != nullptr; }

const RecordingPainter::Draw* RecordingPainter::picture(const std::string& file) const {
    // Walking backwards returns the latest match; pictures match by path suffix, so a bare file
    // name finds a full path.
    for (auto it = draws_.rbegin(); it != draws_.rend(); ++it)
        if (it->kind == Draw::Kind::Picture && endsWith(it->what, file)) return &*it;
    return nullptr;
}

const RecordingPainter::Draw* RecordingPainter::text(const std::string& t) const {
    // Text must match exactly, against the UTF-8 form stored when it was drawn.
    for (auto it = draws_.rbegin(); it != draws_.rend(); ++it)
        if (it->kind == Draw::Kind::Text && it->what == t) return &*it;
    return nullptr;
}

}  // namespace tv::ui
