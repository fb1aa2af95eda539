/*
 * Lays out, draws and edits a text field. layout caches the wrapped lines and their widths, and
 * rebuilds them only when the text, font, width, multiLine, password or measuring painter changes.
 * draw uses that cache to show the last lines that fit and puts the caret after the end of the
 * last line. keyDown edits only at the end of the text, working in UTF-32 so that Backspace
 * removes a whole code point, then stores UTF-8 and raises onChange.
 */
#include "ui/TextBox.h"

#include <algorithm>

#include "ui/Painter.h"

namespace tv::ui {

const TextBox::Layout& TextBox::layout(Painter& painter, int width) {
    Layout& l = layout_;
    // The cache is keyed on the painter's measurer, so painters that share one measurer share the
    // layout.
    if (l.painter == &painter.measurer() && l.width == width && l.multiLine == multiLine && l.password == password &&
        l.font == font && l.text == text)
        return l;
    std::u32string shown = toU32(text);
    // Each code point becomes one asterisk before wrapping, so the widths are those of the mask.
    if (password) shown.assign(shown.size(), U'*');
    l.lines = wrapText(painter, font, shown, width, multiLine);
    l.widths.clear();
    for (const std::u32string& line : l.lines) l.widths.push_back(painter.textWidth(font, line));
    l.text = text;
    l.font = font;
    l.width = width;
    l.multiLine = multiLine;
    l.password = password;
    l.painter = &painter.measurer();
    return l;
}

void TextBox::draw(Painter& painter, Point origin) {
    Rect box = rect.movedBy(origin);
    painter.fillRect(box, background);
    if (border) painter.frameRect(box, colours::grey);
    // The text area is inset 3 px at the sides and 2 px at the top and bottom.
    Rect inner{box.x + 3, box.y + 2, box.w - 6, box.h - 4};
    const Layout& laidOut = layout(painter, inner.w);
    const std::vector<std::u32string>& lines = laidOut.lines;
    int lineH = painter.lineHeight(font);
    // Keep the end of the text (where the caret is) in sight.
    int visibleLines = lineH > 0 ? std::max(1, inner.h / lineH) : 1;
    std::size_t first = lines.size() > static_cast<std::size_t>(visibleLines) ? lines.size() - visibleLines : 0;
    int y = inner.y;
    int caretX = inner.x;
    for (std::size_t i = first; i < lines.size(); ++i) {
        int x = inner.x;
        int w = laidOut.widths[i];
        // A 150-wide line in a 100-wide box is shifted 50 px left, so its end stays in sight.
        if (!multiLine && w > inner.w) x -= w - inner.w;  // scroll a long line to its end
        painter.drawText(font, lines[i], {x, y}, colour);
        caretX = x + w;
        // y stays on the last line, where the caret goes.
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
        // A line break counts as two characters against maxLength.
        if (maxLength > 0 && static_cast<int>(t.size()) + 2 > maxLength) return;
        t += U"\r\n";
    } else {
        char32_t c = e.ch;
        // Control characters, DEL and keys with no character, such as arrows, are ignored.
        if (c < 32 || c == 127) return;
        if (keyFilter && !keyFilter(c)) return;
        if (maxLength > 0 && static_cast<int>(t.size()) >= maxLength) return;
        t.push_back(c);
    }
    text = toUtf8(t);
    if (onChange) onChange();
}

}  // namespace tv::ui
