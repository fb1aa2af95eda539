#pragma once
#include "ui/Control.h"

namespace tv::ui {

// A flat grey panel with a frame and a title bar: the body of the toolkit's own dialogs.
class Panel : public Control {
public:
    using Control::Control;
    void draw(Painter& painter, Point origin) override;
};

}  // namespace tv::ui
