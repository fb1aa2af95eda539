/*
 * Maps controller events to the key and mouse events the toolkit reads, choosing the mapping by
 * whether the focused screen is a play field. PadMapper remembers which actions it holds and which
 * stick directions are pushed, so holds emit only changes. PadHost hands out the window's own
 * input first and maps pad events only when that runs dry, queuing what each one produces.
 */
#include "ui/Gamepad.h"

#include "ui/SceneView.h"
#include "ui/ScreenStack.h"

namespace tv::ui {

namespace {

// An axis must pass half its travel either way before a direction counts as pushed.
constexpr float kDeadZone = 0.5f;
constexpr int kLeftMouseCode = 999, kRightMouseCode = 998;
enum Direction { Up, Down, Left, Right };

InputEvent keyEvent(int key, bool down, bool shift = false) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = key;
    e.shift = shift;
    return e;
}

void tap(int key, std::deque<InputEvent>& out, bool shift = false) {
    out.push_back(keyEvent(key, true, shift));
    out.push_back(keyEvent(key, false, shift));
}

// The play field: the screen with the keyboard hosts a 3D view and keeps its keys.
const Screen* playField(const ScreenStack& screens) {
    const Screen* s = screens.focused();
    return s && s->visible && s->enabled && s->sceneView && !s->navigable ? s : nullptr;
}

}  // namespace

// Emits nothing when the action is already in the wanted state; the two mouse bindings become a
// button event at the view's centre instead of a key.
void PadMapper::hold(Action action, bool down, Point viewCentre, std::deque<InputEvent>& out) {
    if (held_[action] == down) return;
    held_[action] = down;
    const int code = bindings_[action];
    if (code == kLeftMouseCode || code == kRightMouseCode) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        e.button = code == kLeftMouseCode ? MouseButton::Left : MouseButton::Right;
        e.pos = viewCentre;
        out.push_back(e);
        return;
    }
    out.push_back(keyEvent(code, down));
}

void PadMapper::releaseAll(Point viewCentre, std::deque<InputEvent>& out) {
    // Because hold skips unchanged actions, only the actions actually held produce releases.
    for (int a = 0; a < ActionCount; ++a) hold(static_cast<Action>(a), false, viewCentre, out);
}

void PadMapper::navigate(int direction, bool pressed, std::deque<InputEvent>& out) {
    // One move per push of the stick or arrow.
    if (!pressed) return;
    // Up and Left send Shift+Tab, moving the highlight back; Down and Right send a plain Tab.
    tap(keys::Tab, out, direction == Up || direction == Left);
}

void PadMapper::map(const PadEvent& pad, const ScreenStack& screens, std::deque<InputEvent>& out) {
    using B = PadEvent::Button;
    const Screen* play = playField(screens);
    // The canvas centre, 320 by 240, when no play field is focused; it is then used only for
    // releaseAll's mouse-ups.
    Point centre{kCanvasWidth / 2, kCanvasHeight / 2};
    if (play) {
        const Rect r = play->sceneView->area();
        centre = {r.x + r.w / 2, r.y + r.h / 2};
    } else {
        // Off the play field nothing stays held (a menu opened over the level).
        releaseAll(centre, out);
    }

    // The stick as four directions, each pushed or not.
    std::array<bool, 4> directions = stickOut_;
    bool fromStick = false;
    if (pad.kind == PadEvent::Kind::Axis) {
        // Each axis event rewrites only its own pair of directions; the other pair keeps its last
        // state.
        if (pad.axis == PadEvent::Axis::LeftY) {
            directions[Up] = pad.value < -kDeadZone;
            directions[Down] = pad.value > kDeadZone;
        } else if (pad.axis == PadEvent::Axis::LeftX || pad.axis == PadEvent::Axis::RightX) {
            directions[Left] = pad.value < -kDeadZone;
            directions[Right] = pad.value > kDeadZone;
        } else {
            // Other axes are dropped, though off the play field anything held was already released
            // above.
            return;
        }
        fromStick = true;
    }
    if (fromStick) {
        const std::array<bool, 4> before = stickOut_;
        stickOut_ = directions;
        if (play) {
            hold(Forward, directions[Up], centre, out);
            hold(Backward, directions[Down], centre, out);
            hold(Turn, directions[Right], centre, out);
            hold(TurnBack, directions[Left], centre, out);
        } else {
            // Only a newly pushed direction navigates: holding the stick up through several axis
            // events sends one Shift+Tab.
            for (int d = 0; d < 4; ++d) navigate(d, directions[static_cast<std::size_t>(d)] && !before[static_cast<std::size_t>(d)], out);
        }
        return;
    }

    const bool down = pad.kind == PadEvent::Kind::ButtonDown;
    // B taps Escape on press in both modes; its release does nothing.
    if (pad.button == B::B) {
        if (down) tap(keys::Escape, out);
        return;
    }
    if (play) {
        switch (pad.button) {
            case B::A: hold(Attack, down, centre, out); break;
            case B::X: hold(Use, down, centre, out); break;
            case B::Y: case B::RightShoulder: hold(Cast, down, centre, out); break;
            case B::Up: hold(Forward, down, centre, out); break;
            case B::Down: hold(Backward, down, centre, out); break;
            case B::Right: hold(Turn, down, centre, out); break;
            case B::Left: hold(TurnBack, down, centre, out); break;
            default: break;
        }
        return;
    }
    switch (pad.button) {
        case B::A: if (down) tap(keys::Return, out); break;
        case B::Up: navigate(Up, down, out); break;
        case B::Down: navigate(Down, down, out); break;
        case B::Left: navigate(Left, down, out); break;
        case B::Right: navigate(Right, down, out); break;
        default: break;
    }
}

bool PadHost::nextInput(InputEvent& event) {
    // Window input goes first, so pad events wait behind any events the window already has.
    if (inner_.nextInput(event)) return true;
    if (!screens_) return false;
    // One controller event at a time, mapped on the screens as the events before it left them.
    for (PadEvent pad; mapped_.empty() && pad_.nextPad(pad);) mapper_.map(pad, *screens_, mapped_);
    if (mapped_.empty()) return false;
    event = mapped_.front();
    mapped_.pop_front();
    return true;
}

}  // namespace tv::ui
