#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Painter.h"

namespace tv::ui {

// A painter that draws nothing and sums up what a frame would show, so the frame loop can
// tell whether the next frame differs from the one on screen. Text is measured by the real
// painter, so wrapping and alignment come out as they will when drawn. A 3D view that moves
// on its own makes the frame one that always changes; the signature then stands for
// everything around such views, which the frame loop may keep while only the views are
// drawn again, unless something is drawn over a moving view after it.
class FrameSignature : public Painter {
public:
    explicit FrameSignature(Painter& measuring) : measuring_(measuring) {}

    // Equal values: the frames look the same (unless either one holds a moving view).
    std::uint64_t value() const { return hash_; }
    bool moving() const { return !movingAreas_.empty(); }
    // Something was drawn over a moving view after it: the views cannot be drawn alone.
    bool overdrawn() const { return overdrawn_; }

    void setClip(const Rect& clip) override;
    void fillRect(const Rect& r, Colour c) override;
    void frameRect(const Rect& r, Colour c) override;
    void drawPicture(const std::string& path, Point at, Point fallbackSize, bool whiteTransparent) override;
    bool pictureLoads(const std::string& path) override { return measuring_.pictureLoads(path); }
    void drawText(const FontSpec& font, const std::u32string& text, Point at, Colour c) override;
    int textWidth(const FontSpec& font, const std::u32string& text) override {
        return measuring_.textWidth(font, text);
    }
    int lineHeight(const FontSpec& font) override { return measuring_.lineHeight(font); }
    const Painter& measurer() const override { return measuring_.measurer(); }
    void drawVideoFrame(const VideoFrame& frame, const Rect& dest) override;
    // A still view adds its picture's revision and its overlay; a moving one marks the frame.
    void drawSceneView(SceneView& view) override;

private:
    void mix(std::uint64_t value);
    void mix(const Rect& r);
    void mix(Colour c);
    void mix(const std::string& bytes);
    // A drawing call within the current clip.
    void drawing();

    Painter& measuring_;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
    Rect clip_{0, 0, kCanvasWidth, kCanvasHeight};
    std::vector<Rect> movingAreas_;
    bool overdrawn_ = false;
};

}  // namespace tv::ui
