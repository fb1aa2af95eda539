/*
 * Fills the background unless transparent, then draws the decoded text wrapped and aligned inside
 * the label's box.
 */
#include "ui/Label.h"

#include "ui/Painter.h"

namespace tv::ui {

void Label::draw(Painter& painter, Point origin) {
    Rect box = rect.movedBy(origin);
    if (!transparent) painter.fillRect(box, background);
    drawTextBox(painter, font, toU32(text), box, colour, align, wordWrap);
}

}  // namespace tv::ui
