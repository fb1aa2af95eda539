#pragma once
#include <cstdint>
#include <optional>

#include "ui/Geometry.h"
#include "ui/Input.h"

namespace tv::ui {

class Painter;

// A 3D view that a screen hosts (the game screen, the character-creation preview).
// The frame loop calls update every turn and draw between the screen's background
// picture and its controls; the view sets and restores the viewport itself.
// Mouse presses and releases reach it as the toolkit's own events, positions in canvas
// pixels; held keys are the toolkit's (ScreenStack::heldInput).
class SceneView {
public:
    virtual ~SceneView() = default;
    virtual void update(std::uint32_t nowMs) = 0;
    // `painter` draws the view's overlay text with the toolkit's fonts.
    virtual void draw(Painter& painter) = 0;
    // True when the view took the event (a click inside it).
    virtual bool handleEvent(const InputEvent& event) = 0;
    // The window came back (from minimised, or after switching full screen).
    virtual void restored() {}

    // For frames that may be kept on screen. A view whose picture stands still (paused or
    // stopped) gives a revision that changes whenever something changes what it shows;
    // nullopt means the view moves on its own and every frame differs.
    virtual std::optional<std::uint64_t> stillPicture() const { return std::nullopt; }
    // Only what the view draws over its picture (overlay text).
    virtual void drawOverlay(Painter&) {}
    // Where on the canvas the view draws; it covers all of it each time it draws.
    virtual Rect area() const { return {0, 0, kCanvasWidth, kCanvasHeight}; }
};

}  // namespace tv::ui
