#pragma once
#include <string>

#include "ui/Control.h"

namespace tv::ui {

// A button drawn as a picture: the pressed picture while the mouse is held down on it,
// the released picture otherwise. A click is a press and release inside the button.
class PictureButton : public Control {
public:
    PictureButton(std::string name, Rect rect, std::string releasedPicture, std::string pressedPicture)
        : Control(std::move(name), rect), released(std::move(releasedPicture)), pressed(std::move(pressedPicture)) {}

    std::string released;
    std::string pressed;
    // The pictures are scaled to the button (they were made for a button of another size).
    bool stretch = false;

    bool isDown() const { return down_; }
    const std::string& currentPicture() const { return down_ ? pressed : released; }
    // Screens show the released picture on load (the pictures may have changed meanwhile).
    void showReleased() { down_ = false; }

    void draw(Painter& painter, Point origin) override;
    bool pressable() const override { return true; }
    void mouseDown(const InputEvent& e) override;
    void mouseUp(const InputEvent& e, bool inside) override;

private:
    bool down_ = false;
};

// A plain picture (a background part, a portrait); it raises clicks too.
class PictureBox : public Control {
public:
    PictureBox(std::string name, Rect rect, std::string picture = {})
        : Control(std::move(name), rect), picture(std::move(picture)) {}
    std::string picture;
    void draw(Painter& painter, Point origin) override;
};

}  // namespace tv::ui
