#include "dialog/screens/ScrollFrame.h"

#include "ui/Painter.h"

namespace tv {

void ScrollFrame::draw(ui::Painter& painter, ui::Point origin) {
    const ui::Rect frame = rect.movedBy(origin);
    painter.fillRect(frame, background);
    const ui::Point credits{frame.x + CREDITS.x, frame.y + textTop};
    const ui::Rect label{credits.x + LABEL.x, credits.y + LABEL.y, LABEL.w, LABEL.h};
    // Only the lines that can show are drawn: the frame cuts off the rest.
    if (label.y + label.h < frame.y || label.y > frame.y + frame.h) return;
    ui::drawTextBox(painter, font, ui::toU32(text), label, colour, ui::Align::Left, true);
}

}  // namespace tv
