#pragma once
#include <cstdint>
#include <optional>

namespace tv::ui {

class Host;
class Painter;
class ScreenStack;
class TimerService;

// What a turn must draw: nothing (the frame on screen is still right), only the moving 3D
// views over the kept frame (nothing around them changed), or the whole frame.
enum class FrameChange { None, Views, Whole };

// Decides, turn by turn, whether a frame must be drawn or the one on screen is still
// right, and how long an idle loop may wait for input before its next turn. A frame is
// compared with the last one drawn through its signature (what every screen would draw);
// a 3D view that moves on its own makes every frame a new one, but while nothing around
// it changes only the view is drawn again: on a software renderer the screen's pictures
// and text cost as much as the 3D view itself.
class FrameKeeper {
public:
    // The picture must stand still this long before turns slow down.
    static constexpr std::uint32_t kStillBeforeIdleMs = 500;
    // The longest wait between idle turns; input ends a wait at once.
    static constexpr std::uint32_t kIdleTurnMs = 50;
    // How often a kept frame is shown again, so a window the desktop painted over heals.
    static constexpr std::uint32_t kRepresentMs = 250;

    // Draws this turn's frame on a host that keeps frames, as much of it as changed, or
    // shows the kept one again now and then; on any other host draws the whole frame.
    void drawTurn(Host& host, ScreenStack& stack, Painter& painter, std::uint32_t nowMs);
    // How this turn's frame differs from the last one drawn (Whole when none was drawn yet),
    // counting it as drawn. `measuring` measures text as the real painter does.
    FrameChange mustDraw(ScreenStack& stack, Painter& measuring, std::uint32_t nowMs);
    // After mustDraw said no: true when the kept frame should be shown again.
    bool mustShowAgain(std::uint32_t nowMs);
    // The next frame is drawn whatever it shows (the window changed size, or came back).
    void forget() { shown_.reset(); }
    // How long the loop may wait for input before the next turn: 0 while the picture
    // changes, then up to kIdleTurnMs, but never past the next timer.
    std::uint32_t idleWait(std::uint32_t nowMs, const TimerService& timers) const;

private:
    std::optional<std::uint64_t> shown_;  // signature of the frame on screen
    bool shownMoving_ = false;            // it holds a moving view
    std::uint32_t stillSince_ = 0;
    std::uint32_t shownAt_ = 0;
};

}  // namespace tv::ui
