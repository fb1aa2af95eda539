#pragma once
#include <array>
#include <cstdint>
#include <deque>

#include "ui/HostAround.h"
#include "ui/Input.h"

namespace tv::ui {

class ScreenStack;

// A game controller's input in the standard layout (SDL's game-controller names).
struct PadEvent {
    enum class Kind { ButtonDown, ButtonUp, Axis };
    enum class Button { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right };
    enum class Axis { LeftX, LeftY, RightX, RightY };
    Kind kind = Kind::ButtonDown;
    Button button = Button::A;
    Axis axis = Axis::LeftX;
    float value = 0;  // an axis from -1 (left, up) to 1 (right, down)
};

// Where a gamepad comes from (SDL's controllers in the game, a script in tests).
class PadSource {
public:
    virtual ~PadSource() = default;
    // The next controller event; false when there is none.
    virtual bool nextPad(PadEvent& event) = 0;
};

// Turns a gamepad into the keys and clicks the toolkit knows. On the play field (the
// screen that has the keyboard hosts a 3D view and is not navigable) the stick and the
// pad's arrows hold the movement bindings, A the attack, X use, Y and the right shoulder
// the spell; elsewhere the stick and arrows move the highlight between buttons (Tab,
// Shift+Tab), A presses (Return); B is Escape everywhere (it closes, or skips a cutscene).
class PadMapper {
public:
    // The seven bindings in order: forward, backward, turn, turn back, attack, use, cast.
    // Key codes, or 999 and 998 for the left and right mouse button held over the view.
    using Bindings = std::array<int, 7>;
    void setBindings(const Bindings& bindings) { bindings_ = bindings; }
    // The events that stand for `pad` on the screens as they are now, appended to `out`.
    void map(const PadEvent& pad, const ScreenStack& screens, std::deque<InputEvent>& out);

private:
    enum Action { Forward, Backward, Turn, TurnBack, Attack, Use, Cast, ActionCount };
    void hold(Action action, bool down, Point viewCentre, std::deque<InputEvent>& out);
    void releaseAll(Point viewCentre, std::deque<InputEvent>& out);
    void navigate(int direction, bool pressed, std::deque<InputEvent>& out);

    Bindings bindings_{38, 40, 39, 37, 999, 32, 998};
    std::array<bool, ActionCount> held_{};
    std::array<bool, 4> stickOut_{};  // the left stick past its dead zone: up, down, left, right
};

// The window with a gamepad beside it: the pad's events come in among the window's, as
// the keys and clicks PadMapper makes of them, so they enter the toolkit the one way all
// input does (and a journal writes them down like any other).
class PadHost : public HostAround {
public:
    PadHost(Host& inner, PadSource& pad) : HostAround(inner), pad_(pad) {}
    // The screens the pad drives; until they are set its events wait.
    void setScreens(const ScreenStack& screens) { screens_ = &screens; }
    PadMapper& mapper() { return mapper_; }

    bool nextInput(InputEvent& event) override;

private:
    PadSource& pad_;
    const ScreenStack* screens_ = nullptr;
    PadMapper mapper_;
    std::deque<InputEvent> mapped_;
};

}  // namespace tv::ui
