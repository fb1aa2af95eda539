/*
 * Keeps the items with a selected index (-1 for none) and a top index for the first line shown,
 * and keeps both in step when items are removed or the selection moves. draw records the painter's
 * line height, which visibleLines, scrolling and click hit-testing then use, so before the first
 * draw they work from the default of 14.
 */
#include "ui/ListBox.h"

#include <algorithm>

#include "ui/Painter.h"

namespace tv::ui {

void ListBox::removeItem(int index) {
    if (index < 0 || index >= count()) return;
    items_.erase(items_.begin() + index);
    // Removing the selected line clears the selection; removing one above it shifts the index so
    // it names the same item (selected 5, remove 2, now 4).
    if (selected_ == index) selected_ = -1;
    else if (selected_ > index) --selected_;
    // Keeps the top within the shorter list; an emptied list gets top 0.
    top_ = std::clamp(top_, 0, std::max(0, count() - 1));
}

void ListBox::clear() {
    items_.clear();
    selected_ = -1;
    top_ = 0;
}

void ListBox::select(int index) {
    if (index < -1 || index >= count()) return;
    bool changed = index != selected_;
    selected_ = index;
    if (index >= 0) scrollTo(index);
    // onSelect runs after the new index is stored and only when it changed; re-selecting the same
    // line still scrolls to it.
    if (changed && onSelect) onSelect();
}

// Two pixels of border on each side hold no text: a box 100 high with 14-pixel lines shows
// (100-4)/14 = 6 lines, and never fewer than 1.
int ListBox::visibleLines() const { return std::max(1, (rect.h - 4) / std::max(1, lineH_)); }

void ListBox::scrollTo(int index) {
    // Scrolls as little as needed: up so the line is first, or down so it is the last whole line
    // shown.
    if (index < top_) top_ = index;
    if (index >= top_ + visibleLines()) top_ = index - visibleLines() + 1;
}

void ListBox::draw(Painter& painter, Point origin) {
    Rect box = rect.movedBy(origin);
    lineH_ = std::max(1, painter.lineHeight(font));
    painter.fillRect(box, background);
    if (border) painter.frameRect(box, colours::grey);
    int y = box.y + 2;
    // Stops at the last item or when the next line would start past the inner bottom edge; the
    // last line drawn may extend past it.
    for (int i = top_; i < count() && y < box.y + box.h - 2; ++i, y += lineH_) {
        bool sel = i == selected_;
        if (sel) painter.fillRect({box.x + 2, y, box.w - 4, lineH_}, selectedBackground);
        painter.drawText(font, toU32(items_[static_cast<std::size_t>(i)].text), {box.x + 3, y},
                         sel ? selectedColour : colour);
    }
}

void ListBox::mouseDown(const InputEvent& e) {
    // With top 3 and 14-pixel lines, a click 30 pixels below rect.y gives 3 + (30-2)/14 = 5.
    int line = top_ + (e.pos.y - rect.y - 2) / std::max(1, lineH_);
    if (e.button == MouseButton::Left && line >= 0 && line < count()) {
        // A click on the already selected line counts as a double click; select then fires no
        // onSelect, since nothing changed.
        bool again = line == selected_;
        select(line);
        if (again && onDoubleClick) onDoubleClick();
    }
    Control::mouseDown(e);
}

void ListBox::wheel(const InputEvent& e) {
    int maxTop = std::max(0, count() - visibleLines());
    // Each wheel step moves three lines, positive toward the top; the clamp keeps the last page
    // full, so 20 items with 6 visible allow top at most 14.
    top_ = std::clamp(top_ - static_cast<int>(e.wheel * 3), 0, maxTop);
}

void ListBox::keyDown(const InputEvent& e) {
    if (count() == 0) return;
    int page = visibleLines();
    switch (e.key) {
        case keys::Up: select(std::max(0, selected_ - 1)); break;
        case keys::Down: select(std::min(count() - 1, selected_ + 1)); break;
        case keys::PageUp: select(std::max(0, selected_ - page)); break;
        case keys::PageDown: select(std::min(count() - 1, selected_ + page)); break;
        case keys::Home: select(0); break;
        case keys::End: select(count() - 1); break;
        case keys::Return:
            if (selected_ >= 0 && onDoubleClick) onDoubleClick();
            break;
        default: break;
    }
}

}  // namespace tv::ui
