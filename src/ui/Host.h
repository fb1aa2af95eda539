#pragma once
#include <cstdint>

#include "ui/Input.h"

namespace tv::ui {

// Where the frame loop gets its input and puts its frames: the program's window, or a
// headless stand-in in tests.
class Host {
public:
    virtual ~Host() = default;
    // Pumps the window system; false once the window has been closed.
    virtual bool run() = 0;
    // The next input event in canvas pixels; false when there is none.
    virtual bool nextInput(InputEvent& event) = 0;
    // True once after the window lost the keyboard focus.
    virtual bool takeFocusLost() = 0;
    // True once after the window came back (from minimised, or a display switch).
    virtual bool takeRestored() = 0;
    // Everything drawn between these lands on the canvas and is shown.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // Starts a frame over the last one drawn, which stays wherever nothing is drawn.
    virtual void beginFrameOverKept() { beginFrame(); }
    // Whether the last frame drawn can be shown again without drawing it anew.
    virtual bool keepsFrames() const { return false; }
    // Shows the last frame drawn again.
    virtual void showKeptFrame() {}
    // Waits so that turns come at most 60 a second. With idleMs above a frame's time, the
    // wait lasts up to idleMs, but ends as soon as input arrives.
    virtual void pace(std::uint32_t idleMs) = 0;
};

}  // namespace tv::ui
