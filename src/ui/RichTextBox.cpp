/*
 * Keeps paragraphs of coloured runs and caches their layout as lines, then draws the lines that
 * fit, counted up from the bottom less the scroll-back. The cache covers a prefix of the
 * paragraphs: new ones are laid out at the next draw, and trimming old paragraphs drops their
 * lines too, so lines and linesOf stay aligned.
 */
#include "ui/RichTextBox.h"

#include <algorithm>

#include "ui/Painter.h"

namespace tv::ui {

void RichTextBox::addParagraph(Paragraph paragraph, Align align) {
    paragraphs_.push_back(std::move(paragraph));
    aligns_.push_back(align);
    // A limit of 0 acts as 1. A dropped paragraph's cached lines go with it if it was laid out,
    // since linesOf's front counts the first paragraph's lines.
    while (paragraphs_.size() > std::max<std::size_t>(1, maxParagraphs)) {
        paragraphs_.erase(paragraphs_.begin());
        aligns_.erase(aligns_.begin());
        if (!layout_.linesOf.empty()) {
            layout_.lines.erase(layout_.lines.begin(),
                                layout_.lines.begin() + static_cast<std::ptrdiff_t>(layout_.linesOf.front()));
            layout_.linesOf.erase(layout_.linesOf.begin());
        }
    }
    // A new paragraph brings the view back to the newest line.
    scrollBack_ = 0;
}

void RichTextBox::clear() {
    paragraphs_.clear();
    aligns_.clear();
    layout_.lines.clear();
    layout_.linesOf.clear();
    scrollBack_ = 0;
}

FontSpec RichTextBox::fontOf(const Run& run) const {
    FontSpec f = font;
    f.bold = f.bold || run.bold;
    if (run.points > 0) f.points = run.points;
    return f;
}

const std::vector<RichTextBox::Line>& RichTextBox::layout(Painter& painter, int width) {
    Layout& l = layout_;
    // Keyed on the measurer rather than the painter, so a pass-through painter reuses the layout
    // of the painter it measures with.
    if (l.measurer != &painter.measurer() || l.width != width || !(l.font == font)) {
        l.measurer = &painter.measurer();
        l.width = width;
        l.font = font;
        l.lines.clear();
        l.linesOf.clear();
    }
    for (std::size_t p = l.linesOf.size(); p < paragraphs_.size(); ++p) layOutParagraph(painter, width, p);
    return l.lines;
}

void RichTextBox::layOutParagraph(Painter& painter, int width, std::size_t p) {
    std::vector<Line>& lines = layout_.lines;
    const std::size_t before = lines.size();
    const int plainHeight = std::max(1, painter.lineHeight(font));
    Line line;
    line.align = aligns_[p];
    line.height = plainHeight;
    for (const auto& run : paragraphs_[p]) {
        FontSpec runFont = fontOf(run);
        int runHeight = std::max(1, painter.lineHeight(runFont));
        // Lay the run out word by word so colours can change inside a line.
        std::u32string text = toU32(run.text);
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find(U' ', pos);
            // Each word keeps its trailing blank: "hi there" gives "hi " and "there".
            end = end == std::u32string::npos ? text.size() : end + 1;
            std::u32string word = text.substr(pos, end - pos);
            pos = end;
            int w = painter.textWidth(runFont, word);
            // A blank at the end of a line may hang over its edge.
            std::u32string bare = word.back() == U' ' ? word.substr(0, word.size() - 1) : word;
            // A line breaks only if it already holds something, so an over-wide word overflows
            // alone. The trailing blank is not counted: at width 36 with 6-pixel characters, "abc
            // " after "ab " fits, since 18 + 18 = 36.
            if (line.width > 0 && line.width + painter.textWidth(runFont, bare) > width) {
                lines.push_back(std::move(line));
                line = Line{{}, 0, plainHeight, aligns_[p]};
            }
            line.pieces.push_back({word, run.colour, runFont, line.width});
            line.width += w;
            line.height = std::max(line.height, runHeight);
        }
    }
    // The last line is always pushed, so a paragraph with no runs still takes one line.
    lines.push_back(std::move(line));
    layout_.linesOf.push_back(lines.size() - before);
}

void RichTextBox::draw(Painter& painter, Point origin) {
    Rect box = rect.movedBy(origin);
    painter.fillRect(box, background);
    if (border) painter.frameRect(box, colours::grey);
    int inner = box.w - 6;
    const std::vector<Line>& lines = layout(painter, inner);
    int total = static_cast<int>(lines.size());
    if (total == 0) {  // an empty box: nothing to lay out or scroll
        scrollBack_ = 0;
        return;
    }
    // The lines that fit, counted up from the bottom after scrolling back.
    int last = std::clamp(total - 1 - scrollBack_, 0, std::max(0, total - 1));
    int first = last + 1, used = 0;
    while (first > 0 && used + lines[static_cast<std::size_t>(first - 1)].height <= box.h - 4) {
        --first;
        used += lines[static_cast<std::size_t>(first)].height;
    }
    // Scrolled back to the top: fill the page downward.
    while (first == 0 && last + 1 < total && used + lines[static_cast<std::size_t>(last) + 1].height <= box.h - 4) {
        ++last;
        used += lines[static_cast<std::size_t>(last)].height;
    }
    if (first > last && total > 0) first = last;  // a line taller than the box still shows
    // Rewritten from what was drawn, which clamps a wheel over-scroll.
    scrollBack_ = std::max(0, total - 1 - last);
    int y = box.y + 2;
    for (int i = first; i <= last && i < total; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i)];
        // A line wider than the box starts at the left edge instead of shifting left.
        int shift = line.align == Align::Centre ? (inner - line.width) / 2 : line.align == Align::Right ? inner - line.width : 0;
        shift = std::max(0, shift);
        for (const auto& piece : line.pieces)
            painter.drawText(piece.font, piece.text, {box.x + 3 + shift + piece.x, y + line.height - painter.lineHeight(piece.font)}, piece.colour);
        y += line.height;
    }
}

// A positive wheel step scrolls back three lines; the upper bound is applied at the next draw.
void RichTextBox::wheel(const InputEvent& e) { scrollBack_ = std::max(0, scrollBack_ + static_cast<int>(e.wheel * 3)); }

}  // namespace tv::ui
