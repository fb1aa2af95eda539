// The rich text box of the lobby: coloured runs wrapped word by word, newest text in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Painter.h"
#include "ui/RichTextBox.h"

namespace tv::ui {
namespace {

// Every character 6 pixels wide, lines 12 high; remembers the text drawn.
class FixedPainter : public Painter {
public:
    struct Drawn {
        std::string text;
        Point at;
        Colour colour;
    };
    std::vector<Drawn> drawn;
    void setClip(const Rect&) override {}
    void fillRect(const Rect&, Colour) override {}
    void frameRect(const Rect&, Colour) override {}
    void drawPicture(const std::string&, Point, Point, bool) override {}
    bool pictureLoads(const std::string&) override { return true; }
    void drawText(const FontSpec&, const std::u32string& t, Point at, Colour c) override {
        drawn.push_back({toUtf8(t), at, c});
    }
    int textWidth(const FontSpec&, const std::u32string& t) override {
        ++measured;
        return static_cast<int>(t.size()) * 6;
    }
    int measured = 0;
    int lineHeight(const FontSpec&) override { return 12; }
    void drawVideoFrame(const VideoFrame&, const Rect&) override {}
};

const Colour red{255, 0, 0, 255};
const Colour blue{0, 0, 255, 255};

TEST(RichTextBox, WrapsColouredRunsAndKeepsTheNewestParagraphInView) {
    // 6 px of margins: 10 characters a line; 4 px of margins: 3 lines.
    RichTextBox box("chat", {0, 0, 66, 40});
    box.addParagraph({{"Ann: ", red}, {"hello there all", blue}});
    FixedPainter p;
    box.draw(p, {0, 0});
    ASSERT_EQ(p.drawn.size(), 4u);
    EXPECT_EQ(p.drawn[0].text, "Ann: ");
    EXPECT_EQ(p.drawn[0].colour, red);
    EXPECT_EQ(p.drawn[1].text, "hello ");
    EXPECT_EQ(p.drawn[1].colour, blue);
    EXPECT_EQ(p.drawn[1].at.y, p.drawn[0].at.y);  // the colour changes inside the line
    EXPECT_EQ(p.drawn[2].text, "there ");
    EXPECT_EQ(p.drawn[2].at.x, 3);
    EXPECT_GT(p.drawn[2].at.y, p.drawn[1].at.y);
    EXPECT_EQ(p.drawn[3].text, "all");
    EXPECT_EQ(p.drawn[3].at.y, p.drawn[2].at.y);

    for (int i = 0; i < 5; ++i) box.addText("line " + std::to_string(i), red);
    p.drawn.clear();
    box.draw(p, {0, 0});
    ASSERT_EQ(p.drawn.size(), 6u);  // three lines of two words
    EXPECT_EQ(p.drawn.back().text, "4");

    box.maxParagraphs = 2;
    box.addText("last", blue);
    EXPECT_EQ(box.paragraphs().size(), 2u);
    EXPECT_EQ(box.paragraphs().front()[0].text, "line 4");
}

TEST(RichTextBox, LaysEachParagraphOutOnceUntilTheWidthChanges) {
    RichTextBox box("chat", {0, 0, 66, 40});
    box.maxParagraphs = 3;
    for (int i = 0; i < 3; ++i) box.addText("line " + std::to_string(i), red);
    FixedPainter p;
    box.draw(p, {0, 0});
    EXPECT_GT(p.measured, 0);
    p.measured = 0;
    box.draw(p, {0, 0});
    EXPECT_EQ(p.measured, 0);  // nothing new: nothing measured

    // A new paragraph pushes the oldest out: only its words are measured (the first once,
    // the next also without its blank), and the box shows the newest three.
    box.addText("line 3", blue);
    p.drawn.clear();
    box.draw(p, {0, 0});
    EXPECT_EQ(p.measured, 3);
    std::vector<std::string> shown;
    for (const auto& d : p.drawn) shown.push_back(d.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"line ", "1", "line ", "2", "line ", "3"}));

    // Narrower: every paragraph is laid out again, one word a line.
    p.measured = 0;
    p.drawn.clear();
    box.rect.w = 36;
    box.draw(p, {0, 0});
    EXPECT_EQ(p.measured, 9);
    ASSERT_FALSE(p.drawn.empty());
    EXPECT_EQ(p.drawn.back().text, "3");
    EXPECT_GT(p.drawn.back().at.y, p.drawn[p.drawn.size() - 2].at.y);
}

TEST(RichTextBox, AnEmptyOrClearedBoxDrawsNoText) {
    RichTextBox box("chat", {0, 0, 66, 40});
    FixedPainter p;
    box.draw(p, {0, 0});
    box.addText("gone", red);
    box.clear();
    box.draw(p, {0, 0});
    EXPECT_TRUE(p.drawn.empty());
}

}  // namespace
}  // namespace tv::ui
