#pragma once
#include <string>

#include "ui/Control.h"
#include "ui/Font.h"

namespace tv::ui {

// Static text. A shadowed caption is two labels: a grey copy one pixel off, under the
// coloured one.
class Label : public Control {
public:
    Label(std::string name, Rect rect, FontSpec font = {}) : Control(std::move(name), rect), font(std::move(font)) {}

    std::string text;  // UTF-8
    FontSpec font;
    Colour colour = colours::black;
    Colour background = colours::white;
    bool transparent = true;
    Align align = Align::Left;
    bool wordWrap = true;

    void draw(Painter& painter, Point origin) override;
};

}  // namespace tv::ui
