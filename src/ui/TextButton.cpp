/*
 * Draws the button darker with a black frame while pressed and with a grey caption when disabled,
 * centring the caption vertically by the font's line height.
 */
#include "ui/TextButton.h"

#include "ui/Painter.h"

namespace tv::ui {

void TextButton::draw(Painter& painter, Point origin) {
    Rect box = rect.movedBy(origin);
    painter.fillRect(box, down_ ? Colour{170, 170, 170, 255} : colours::lightGrey);
    painter.frameRect(box, down_ ? colours::black : colours::grey);
    std::u32string text = toU32(caption);
    int y = box.y + (box.h - painter.lineHeight(font)) / 2;
    drawTextBox(painter, font, text, {box.x, y, box.w, box.h}, enabled ? colours::black : colours::grey, Align::Centre,
                false);
}

}  // namespace tv::ui
