#pragma once
#include <string>
#include <vector>

#include "ui/Font.h"
#include "ui/Geometry.h"

namespace tv {
struct VideoFrame;
}

namespace tv::ui {

class SceneView;

// What controls draw with. Coordinates are canvas pixels; every call is clipped to the
// current clip rectangle. The real painter draws with Irrlicht; measuring works on any driver.
class Painter {
public:
    virtual ~Painter() = default;

    virtual void setClip(const Rect& clip) = 0;
    virtual void fillRect(const Rect& r, Colour c) = 0;
    virtual void frameRect(const Rect& r, Colour c) = 0;

    // Draws a picture file at its own size with its top-left corner at `at`. With
    // whiteTransparent, pure white pixels are left out (the "Shaped Menus" option).
    // A picture that cannot be loaded draws a visible placeholder of `fallbackSize`.
    virtual void drawPicture(const std::string& path, Point at, Point fallbackSize, bool whiteTransparent) = 0;
    // Draws a picture file scaled to fill `dest`. A painter that cannot scale draws it at its
    // own size there.
    virtual void drawPictureStretched(const std::string& path, const Rect& dest, bool whiteTransparent) {
        drawPicture(path, {dest.x, dest.y}, {dest.w, dest.h}, whiteTransparent);
    }
    // False when the picture cannot be loaded (the placeholder is drawn instead).
    virtual bool pictureLoads(const std::string& path) = 0;

    // One line of text with its top-left corner at `at`.
    virtual void drawText(const FontSpec& font, const std::u32string& text, Point at, Colour c) = 0;
    virtual int textWidth(const FontSpec& font, const std::u32string& text) = 0;
    virtual int lineHeight(const FontSpec& font) = 0;
    // The painter whose fonts measure this one's text. One that only passes drawing on,
    // or looks at it, answers the painter it measures with, so text laid out with either
    // fits both.
    virtual const Painter& measurer() const { return *this; }

    // The newest decoded frame of a video, stretched over `dest`.
    virtual void drawVideoFrame(const VideoFrame& frame, const Rect& dest) = 0;

    // A screen's hosted 3D view: drawn by the view itself, between the screen's picture and
    // its controls.
    virtual void drawSceneView(SceneView& view);
};

std::u32string toU32(const std::string& utf8);
std::string toUtf8(const std::u32string& text);

// Breaks text into lines that fit `width` (at blanks where possible; "\n" and "\r\n" break too).
std::vector<std::u32string> wrapText(Painter& painter, const FontSpec& font, const std::u32string& text, int width,
                                     bool wrap);

// Draws text in a box: wrapped or not, aligned left/centre/right, from the box's top.
void drawTextBox(Painter& painter, const FontSpec& font, const std::u32string& text, const Rect& box, Colour c,
                 Align align, bool wrap);

}  // namespace tv::ui
