#include "dialog/screens/ScrollFrame.h"

#include <algorithm>

#include "ui/Painter.h"

namespace tv {

void ScrollFrame::measure(ui::Painter& painter) {
    if (measurer_ == &painter.measurer() && measuredText_ == text) return;
    measurer_ = &painter.measurer();
    measuredText_ = text;
    const auto lines = ui::wrapText(painter, font, ui::toU32(text), LABEL.w, true);
    textHeight_ = static_cast<int>(lines.size()) * painter.lineHeight(font);
}

void ScrollFrame::draw(ui::Painter& painter, ui::Point origin) {
    measure(painter);
    const ui::Rect frame = rect.movedBy(origin);
    painter.fillRect(frame, background);
    const ui::Point credits{frame.x + CREDITS.x, frame.y + textTop};
    // A text longer than the label runs on below it rather than being cut.
    const ui::Rect label{credits.x + LABEL.x, credits.y + LABEL.y, LABEL.w, std::max(LABEL.h, textHeight_)};
    // Only the lines that can show are drawn: the frame cuts off the rest.
    if (label.y + label.h < frame.y || label.y > frame.y + frame.h) return;
    ui::drawTextBox(painter, font, ui::toU32(text), label, colour, ui::Align::Left, true);
}

}  // namespace tv
