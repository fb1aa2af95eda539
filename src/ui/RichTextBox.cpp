#include "ui/RichTextBox.h"

#include <algorithm>

#include "ui/Painter.h"

namespace tv::ui {

void RichTextBox::addParagraph(Paragraph paragraph) {
    paragraphs_.push_back(std::move(paragraph));
    while (paragraphs_.size() > std::max<std::size_t>(1, maxParagraphs)) paragraphs_.erase(paragraphs_.begin());
    scrollBack_ = 0;
}

void RichTextBox::clear() {
    paragraphs_.clear();
    scrollBack_ = 0;
}

std::vector<RichTextBox::Line> RichTextBox::layout(Painter& painter, int width) const {
    std::vector<Line> lines;
    for (const auto& para : paragraphs_) {
        Line line;
        int x = 0;
        for (const auto& run : para) {
            // Lay the run out word by word so colours can change inside a line.
            std::u32string text = toU32(run.text);
            std::size_t pos = 0;
            while (pos < text.size()) {
                std::size_t end = text.find(U' ', pos);
                end = end == std::u32string::npos ? text.size() : end + 1;
                std::u32string word = text.substr(pos, end - pos);
                pos = end;
                int w = painter.textWidth(font, word);
                // A blank at the end of a line may hang over its edge.
                std::u32string bare = word.back() == U' ' ? word.substr(0, word.size() - 1) : word;
                if (x > 0 && x + painter.textWidth(font, bare) > width) {
                    lines.push_back(std::move(line));
                    line.clear();
                    x = 0;
                }
                line.push_back({word, run.colour, x});
                x += w;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void RichTextBox::draw(Painter& painter, Point origin) {
    Rect box = rect.movedBy(origin);
    painter.fillRect(box, background);
    if (border) painter.frameRect(box, colours::grey);
    int lineH = std::max(1, painter.lineHeight(font));
    auto lines = layout(painter, box.w - 6);
    int visible = std::max(1, (box.h - 4) / lineH);
    int total = static_cast<int>(lines.size());
    scrollBack_ = std::clamp(scrollBack_, 0, std::max(0, total - visible));
    int first = std::max(0, total - visible - scrollBack_);
    int y = box.y + 2;
    for (int i = first; i < total && i < first + visible; ++i, y += lineH)
        for (const auto& piece : lines[static_cast<std::size_t>(i)])
            painter.drawText(font, piece.text, {box.x + 3 + piece.x, y}, piece.colour);
}

void RichTextBox::wheel(const InputEvent& e) { scrollBack_ = std::max(0, scrollBack_ + static_cast<int>(e.wheel * 3)); }

}  // namespace tv::ui
