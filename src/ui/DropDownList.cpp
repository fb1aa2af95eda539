/*
 * Keeps the list's items, selection and open state, draws the closed box with its arrow, and draws
 * the open lines as an overlay below the box. Clicks and arrow keys become selections through
 * select. drawOverlay and mouseDown work out the first visible line with the same formula, so a
 * click picks the line that was drawn under it.
 */
#include "ui/DropDownList.h"

#include <algorithm>

#include "ui/Painter.h"

namespace tv::ui {

void DropDownList::clear() {
    items_.clear();
    selected_ = -1;
    open_ = false;
}

void DropDownList::select(int index) {
    // Only -1 (nothing chosen) through count() - 1 are accepted. onSelect fires only when the
    // index really changes.
    if (index < -1 || index >= count()) return;
    bool changed = index != selected_;
    selected_ = index;
    if (changed && onSelect) onSelect();
}

Rect DropDownList::overlayRect() const {
    if (!open_) return {};
    int lines = std::min(count(), maxVisible);
    // Two extra pixels leave room for the frame. Three items in a 20-pixel box give lineHeight 16
    // and an overlay 50 pixels high.
    return {rect.x, rect.y + rect.h, rect.w, lines * lineHeight() + 2};
}

void DropDownList::draw(Painter& painter, Point origin) {
    Rect box = rect.movedBy(origin);
    painter.fillRect(box, background);
    painter.frameRect(box, colours::grey);
    int arrowW = std::min(box.h, 16);
    Rect arrow{box.x + box.w - arrowW, box.y, arrowW, box.h};
    painter.fillRect(arrow, colours::lightGrey);
    painter.frameRect(arrow, colours::grey);
    int cx = arrow.x + arrow.w / 2;
    int cy = arrow.y + arrow.h / 2 - 1;
    // Four rows of widths 7, 5, 3 and 1, each one pixel lower and further in, form a down-pointing
    // triangle.
    for (int i = 0; i < 4; ++i) painter.fillRect({cx - 3 + i, cy + i, 7 - 2 * i, 1}, colours::black);
    if (selected_ >= 0)
        painter.drawText(font, toU32(itemText(selected_)), {box.x + 3, box.y + 2}, colour);
}

void DropDownList::drawOverlay(Painter& painter, Point origin) {
    if (!open_) return;
    Rect list = overlayRect().movedBy(origin);
    painter.fillRect(list, background);
    painter.frameRect(list, colours::black);
    int lines = std::min(count(), maxVisible);
    // The window ends on the selected line when it can. With 12 items, 8 lines and item 10
    // selected, first = clamp(3, 0, 4) = 3, showing items 3 to 10.
    int first = std::clamp(selected_ - lines + 1, 0, std::max(0, count() - lines));
    for (int i = 0; i < lines; ++i) {
        int index = first + i;
        Rect line{list.x + 1, list.y + 1 + i * lineHeight(), list.w - 2, lineHeight()};
        bool sel = index == selected_;
        if (sel) painter.fillRect(line, {0, 0, 128, 255});
        painter.drawText(font, toU32(itemText(index)), {line.x + 2, line.y}, sel ? colours::white : colour);
    }
}

void DropDownList::mouseDown(const InputEvent& e) {
    if (e.button != MouseButton::Left) return;
    if (open_) {
        Rect list = overlayRect();
        if (list.contains(e.pos)) {
            int lines = std::min(count(), maxVisible);
            int first = std::clamp(selected_ - lines + 1, 0, std::max(0, count() - lines));
            // The 1 skips the top frame line. The list is closed before select, so onSelect sees
            // it closed.
            int index = first + (e.pos.y - list.y - 1) / lineHeight();
            open_ = false;
            if (index >= 0 && index < count()) select(index);
            return;
        }
        open_ = false;
        return;
    }
    // An empty list never opens.
    if (count() > 0) open_ = true;
}

void DropDownList::keyDown(const InputEvent& e) {
    if (count() == 0) return;
    // With nothing selected (-1), Down selects item 0.
    if (e.key == keys::Down) select(std::min(count() - 1, selected_ + 1));
    else if (e.key == keys::Up) select(std::max(0, selected_ - 1));
    else if (e.key == keys::Return || e.key == keys::Escape) open_ = false;
}

}  // namespace tv::ui
