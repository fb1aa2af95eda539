#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Geometry.h"
#include "ui/Input.h"
#include "ui/Timer.h"

namespace tv::ui {

class Painter;
class SceneView;
class ScreenStack;

// One borderless window of the game, drawn into the canvas: a background colour and
// picture, controls at pixel positions, timers, and optionally a hosted 3D view.
class Screen {
public:
    Screen(std::string name, Rect rect) : rect(rect), name_(std::move(name)) {}
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& name() const { return name_; }

    Rect rect;                         // on the canvas
    Colour backColour = colours::black;
    std::string background;            // full path of the picture; empty for none
    bool shaped = false;               // white pixels of the picture are see-through
    bool centred = false;              // kept centred on the canvas (popups)
    bool alwaysOnTop = false;          // stays above screens shown later (message boxes)
    bool resident = false;             // loaded for the program's life: a reset to the title keeps it
    bool visible = false;
    bool enabled = true;
    SceneView* sceneView = nullptr;    // not owned
    // Tab and the arrows move a highlight between the screen's buttons, Return and Space
    // press the highlighted one (a gamepad's stick and A do the same). Off for the play
    // field, whose keys are the player's.
    bool navigable = true;
    // The button Escape (a gamepad's B) presses: the one a player means by back, close or
    // cancel; "" where there is none, or where only a choice may leave the screen.
    std::string closeButton;

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *control;
        ref.screen_ = this;
        controls_.push_back(std::move(control));
        return ref;
    }
    Timer& addTimer(std::string name, int intervalMs, bool enabled);
    Control* find(const std::string& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

    Control* focusedControl() const { return focused_; }
    // The button the navigation highlights (null until a navigation key is pressed).
    Control* highlighted() const { return highlighted_; }
    void focusControl(Control* control);

    // The stack that holds the screen (null before it is loaded).
    ScreenStack* stack() const { return stack_; }

    // Window events; the defaults do nothing.
    virtual void onLoad() {}
    virtual void onUnload() {}
    virtual void onGotFocus() {}
    // Every loop turn while loaded, after the timers (media players advance here).
    virtual void onTick(std::uint32_t) {}
    // Keys reach the screen before its focused control; return true to keep a key from it.
    virtual bool onKeyDown(const InputEvent&) { return false; }
    // A press on the screen's own picture, where no control is, and its release.
    virtual void onBackgroundMouseDown(const InputEvent&) {}
    virtual void onBackgroundMouseUp(const InputEvent&) {}

    void draw(Painter& painter);
    // Input in canvas pixels; the stack sends it only to a visible, enabled screen.
    void mouseDown(const InputEvent& e);
    void mouseUp(const InputEvent& e);
    void mouseMove(const InputEvent& e);
    void mouseWheel(const InputEvent& e);
    void keyDown(const InputEvent& e);

private:
    friend class ScreenStack;
    Control* controlAt(Point local) const;
    bool navigate(const InputEvent& e);
    bool pressClose();
    void press(Control& button);

    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
    Control* focused_ = nullptr;
    Control* highlighted_ = nullptr;
    Control* captured_ = nullptr;
    bool backgroundPressed_ = false;
    ScreenStack* stack_ = nullptr;
};

}  // namespace tv::ui
