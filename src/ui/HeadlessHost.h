#pragma once
#include <deque>

#include "ui/Geometry.h"
#include "ui/Host.h"

namespace tv::ui {

// The host of headless runs: input comes from what a test queues, frames go nowhere
// (draw with a recording painter to see them), and nothing waits. By default every frame
// is drawn, so a recording painter sees each one; with keepFrames the host keeps them as
// the game's window does.
class HeadlessHost : public Host {
public:
    // A press and release of the left button at a canvas point.
    void click(Point at);
    // A key press and release (virtual-key code, and the character it types).
    void key(int virtualKey, char32_t ch = 0);
    void queue(const InputEvent& event) { events_.push_back(event); }
    void close() { closed_ = true; }
    void loseFocus() { focusLost_ = true; }
    void restore() { restored_ = true; }
    int frames() const { return frames_; }
    int framesShownAgain() const { return shownAgain_; }
    bool keepFrames = false;

    bool run() override { return !closed_; }
    bool nextInput(InputEvent& event) override;
    bool takeFocusLost() override { return take(focusLost_); }
    bool takeRestored() override { return take(restored_); }
    void beginFrame() override {}
    void endFrame() override { ++frames_; }
    bool keepsFrames() const override { return keepFrames; }
    void showKeptFrame() override { ++shownAgain_; }
    void pace(std::uint32_t) override {}

private:
    static bool take(bool& flag) {
        bool was = flag;
        flag = false;
        return was;
    }
    std::deque<InputEvent> events_;
    bool closed_ = false;
    bool focusLost_ = false;
    bool restored_ = false;
    int frames_ = 0;
    int shownAgain_ = 0;
};

}  // namespace tv::ui
