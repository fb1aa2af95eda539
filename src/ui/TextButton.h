#pragma once
#include <string>

#include "ui/Control.h"
#include "ui/Font.h"

namespace tv::ui {

// A plain grey push button with a caption (used by the toolkit's own dialogs).
class TextButton : public Control {
public:
    TextButton(std::string name, Rect rect, std::string caption)
        : Control(std::move(name), rect), caption(std::move(caption)) {}
    std::string caption;
    FontSpec font{"Verdana", 8.25f, false};

    void draw(Painter& painter, Point origin) override;
    bool pressable() const override { return true; }
    void mouseDown(const InputEvent& e) override {
        down_ = true;
        Control::mouseDown(e);
    }
    void mouseUp(const InputEvent& e, bool inside) override {
        down_ = false;
        Control::mouseUp(e, inside);
    }

private:
    bool down_ = false;
};

}  // namespace tv::ui
