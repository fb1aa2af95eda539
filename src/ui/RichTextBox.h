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
    FontSpec fontOf(const Run& run) const;
    std::vector<Line> layout(Painter& painter, int width) const;

    std::vector<Paragraph> paragraphs_;
    std::vector<Align> aligns_;  // one per paragraph
    int scrollBack_ = 0;  // lines above the bottom
};

}  // namespace tv::ui
