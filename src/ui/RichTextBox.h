#pragma once
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Font.h"

namespace tv::ui {

// Read-only paragraphs of coloured runs, word-wrapped, kept scrolled to the newest
// paragraph unless the reader scrolled back (the lobby's chat and news).
class RichTextBox : public Control {
public:
    RichTextBox(std::string name, Rect rect, FontSpec font = {})
        : Control(std::move(name), rect), font(std::move(font)) {}

    struct Run {
        std::string text;  // UTF-8
        Colour colour;
        bool bold = false;
        float points = 0;  // 0: the box's own size
    };
    using Paragraph = std::vector<Run>;

    FontSpec font;
    Colour background = colours::white;
    bool border = true;
    std::size_t maxParagraphs = 500;  // the oldest go first

    void addParagraph(Paragraph paragraph, Align align = Align::Left);
    void addText(const std::string& text, Colour colour) { addParagraph({{text, colour}}); }
    void clear();
    const std::vector<Paragraph>& paragraphs() const { return paragraphs_; }
    Align alignment(std::size_t paragraph) const { return aligns_.at(paragraph); }

    void draw(Painter& painter, Point origin) override;
    void wheel(const InputEvent& e) override;

private:
    struct Piece {
        std::u32string text;
        Colour colour;
        FontSpec font;
        int x;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
        int height = 0;
        Align align = Align::Left;
    };
    // The lines of the paragraphs laid out so far (the first `linesOf.size()`), for the
    // measurer, width and font they were laid out with: a paragraph is laid out once, when it
    // is first drawn, and everything again only when the width, font or painter changes.
    struct Layout {
        const Painter* measurer = nullptr;
        int width = -1;
        FontSpec font;
        std::vector<Line> lines;
        std::vector<std::size_t> linesOf;  // per paragraph
    };
    FontSpec fontOf(const Run& run) const;
    const std::vector<Line>& layout(Painter& painter, int width);
    void layOutParagraph(Painter& painter, int width, std::size_t p);

    std::vector<Paragraph> paragraphs_;
    std::vector<Align> aligns_;  // one per paragraph
    int scrollBack_ = 0;  // lines above the bottom
    Layout layout_;
};

}  // namespace tv::ui
