#pragma once
#include <functional>
#include <string>

#include "ui/Geometry.h"
#include "ui/Input.h"

namespace tv::ui {

class Painter;
class Screen;

// A control of a screen at a pixel rectangle relative to the screen's top-left corner.
class Control {
public:
    Control(std::string name, Rect rect) : rect(rect), name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }

    Rect rect;
    bool visible = true;
    bool enabled = true;

    // Raised by the toolkit; screens set the handlers they need.
    std::function<void()> onClick;
    std::function<void(const InputEvent&)> onMouseDown;
    std::function<void(const InputEvent&)> onMouseUp;

    virtual void draw(Painter& painter, Point origin) = 0;
    // Controls that take the keyboard (text boxes, lists) get the focus when clicked.
    virtual bool takesFocus() const { return false; }
    // Buttons: keyboard and gamepad navigation moves between them and presses them.
    virtual bool pressable() const { return false; }
    // A control may draw over its neighbours (an open drop-down list); it then claims
    // the mouse inside that area too.
    virtual Rect overlayRect() const { return {}; }
    virtual void drawOverlay(Painter&, Point) {}

    // Event handlers get positions relative to the screen. The base raises the callbacks.
    virtual void mouseDown(const InputEvent& e);
    virtual void mouseUp(const InputEvent& e, bool inside);
    virtual void mouseMove(const InputEvent&) {}
    virtual void wheel(const InputEvent&) {}
    virtual void keyDown(const InputEvent&) {}
    virtual void focusChanged(bool) {}

    Screen* screen() const { return screen_; }

private:
    friend class Screen;
    std::string name_;
    Screen* screen_ = nullptr;
};

}  // namespace tv::ui
