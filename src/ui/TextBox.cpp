#include "ui/TextBox.h"

#include <algorithm>

#include "ui/Painter.h"

namespace tv::ui {

void TextBox::draw(Painter& painter, Point origin) {
    Rect box = rect.movedBy(origin);
    painter.fillRect(box, background);
    if (border) painter.frameRect(box, colours::grey);
    std::u32string shown = toU32(text);
    if (password) shown.assign(shown.size(), U'*');
    Rect inner{box.x + 3, box.y + 2, box.w - 6, box.h - 4};
    auto lines = wrapText(painter, font, shown, inner.w, multiLine);
    int lineH = painter.lineHeight(font);
    // Keep the end of the text (where the caret is) in sight.
    int visibleLines = lineH > 0 ? std::max(1, inner.h / lineH) : 1;
    std::size_t first = lines.size() > static_cast<std::size_t>(visibleLines) ? lines.size() - visibleLines : 0;
    int y = inner.y;
    int caretX = inner.x;
    for (std::size_t i = first; i < lines.size(); ++i) {
        int x = inner.x;
        int w = painter.textWidth(font, lines[i]);
        if (!multiLine && w > inner.w) x -= w - inner.w;  // scroll a long line to its end
        painter.drawText(font, lines[i], {x, y}, colour);
        caretX = x + w;
        if (i + 1 < lines.size()) y += lineH;
    }
    if (focused_ && !readOnly) painter.fillRect({caretX, y, 1, lineH}, colour);
}

void TextBox::keyDown(const InputEvent& e) {
    if (readOnly) return;
    std::u32string t = toU32(text);
    if (e.key == keys::Back) {
        if (t.empty()) return;
        t.pop_back();
    } else if (e.key == keys::Return && !multiLine) {
        if (onEnter) onEnter();
        return;
    } else if (e.key == keys::Return) {
        if (maxLength > 0 && static_cast<int>(t.size()) + 2 > maxLength) return;
        t += U"\r\n";
    } else {
        char32_t c = e.ch;
        if (c < 32 || c == 127) return;
        if (keyFilter && !keyFilter(c)) return;
        if (maxLength > 0 && static_cast<int>(t.size()) >= maxLength) return;
        t.push_back(c);
    }
    text = toUtf8(t);
    if (onChange) onChange();
}

}  // namespace tv::ui
