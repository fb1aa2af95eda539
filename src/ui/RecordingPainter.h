#pragma once
#include <set>
#include <string>
#include <vector>

#include "ui/Painter.h"

namespace tv::ui {

// A painter that draws nothing and records what was drawn, so headless tests can ask
// what is on screen: which pictures, which text, which rectangles. Text measures 6
// pixels a character and lines 1.5 times the font size, so layouts are predictable.
class RecordingPainter : public Painter {
public:
    struct Draw {
        enum class Kind { Fill, Frame, Picture, Text, Video };
        Kind kind = Kind::Fill;
        std::string what;  // the picture's path or the text (UTF-8)
        Rect rect;         // where: a picture's or text's top-left corner and size
        Colour colour;
        bool whiteTransparent = false;
        bool stretched = false;  // a picture scaled to fill `rect`
    };

    // Pictures that fail to load (drawn as placeholders by the real painter).
    std::set<std::string> missingPictures;

    const std::vector<Draw>& draws() const { return draws_; }
    void clear() { draws_.clear(); }

    // Whether a picture whose path ends in `file` was drawn, or a text equal to `text`.
    bool drewPicture(const std::string& file) const;
    bool drewText(const std::string& text) const;
    // The last drawing of that picture or text, or null.
    const Draw* picture(const std::string& file) const;
    const Draw* text(const std::string& text) const;

    void setClip(const Rect& clip) override { clip_ = clip; }
    void fillRect(const Rect& r, Colour c) override;
    void frameRect(const Rect& r, Colour c) override;
    void drawPicture(const std::string& path, Point at, Point fallbackSize, bool whiteTransparent) override;
    void drawPictureStretched(const std::string& path, const Rect& dest, bool whiteTransparent) override;
    bool pictureLoads(const std::string& path) override { return missingPictures.count(path) == 0; }
    void drawText(const FontSpec& font, const std::u32string& text, Point at, Colour c) override;
    int textWidth(const FontSpec& font, const std::u32string& text) override;
    int lineHeight(const FontSpec& font) override;
    void drawVideoFrame(const VideoFrame& frame, const Rect& dest) override;

private:
    bool visible(const Rect& r) const { return !r.intersect(clip_).empty(); }
    std::vector<Draw> draws_;
    Rect clip_{0, 0, kCanvasWidth, kCanvasHeight};
};

}  // namespace tv::ui
