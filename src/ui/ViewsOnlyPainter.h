#pragma once
#include "ui/Painter.h"

namespace tv::ui {

// Passes on only the screens' moving 3D views (which draw their pictures and overlay text
// with the real painter), for a frame whose surroundings are still on the canvas from the
// frame before.
class ViewsOnlyPainter : public Painter {
public:
    explicit ViewsOnlyPainter(Painter& painter) : painter_(painter) {}

    void setClip(const Rect& clip) override { painter_.setClip(clip); }
    void fillRect(const Rect&, Colour) override {}
    void frameRect(const Rect&, Colour) override {}
    void drawPicture(const std::string&, Point, Point, bool) override {}
    bool pictureLoads(const std::string& path) override { return painter_.pictureLoads(path); }
    void drawText(const FontSpec&, const std::u32string&, Point, Colour) override {}
    int textWidth(const FontSpec& font, const std::u32string& text) override { return painter_.textWidth(font, text); }
    int lineHeight(const FontSpec& font) override { return painter_.lineHeight(font); }
    const Painter& measurer() const override { return painter_.measurer(); }
    void drawVideoFrame(const VideoFrame&, const Rect&) override {}
    void drawSceneView(SceneView& view) override;

private:
    Painter& painter_;
};

}  // namespace tv::ui
