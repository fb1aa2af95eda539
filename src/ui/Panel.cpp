/*
 * Draws the panel as a filled body with a black frame and a 20-pixel coloured title strip just
 * inside that frame.
 */
#include "ui/Panel.h"

#include "ui/Painter.h"

namespace tv::ui {

void Panel::draw(Painter& painter, Point origin) {
    Rect r = rect.movedBy(origin);
    painter.fillRect(r, {212, 208, 200, 255});
    painter.frameRect(r, colours::black);
    painter.fillRect({r.x + 1, r.y + 1, r.w - 2, 20}, {10, 36, 106, 255});
}

}  // namespace tv::ui
