// The rich text box shows what the news page asks for: bold, sizes, centring.
#include <gtest/gtest.h>

#include "ui/Painter.h"
#include "ui/RichTextBox.h"

namespace tv::ui {
namespace {

// Characters as wide as the font's points (doubled when bold), lines 2 points high.
class PointsPainter : public Painter {
public:
    struct Drawn {
        std::string text;
        Point at;
        FontSpec font;
    };
    std::vector<Drawn> drawn;
    void setClip(const Rect&) override {}
    void fillRect(const Rect&, Colour) override {}
    void frameRect(const Rect&, Colour) override {}
    void drawPicture(const std::string&, Point, Point, bool) override {}
    bool pictureLoads(const std::string&) override { return true; }
    void drawText(const FontSpec& f, const std::u32string& t, Point at, Colour) override {
        drawn.push_back({toUtf8(t), at, f});
    }
    int textWidth(const FontSpec& f, const std::u32string& t) override {
        return static_cast<int>(t.size()) * static_cast<int>(f.points) * (f.bold ? 2 : 1);
    }
    int lineHeight(const FontSpec& f) override { return static_cast<int>(f.points) * 2; }
    void drawVideoFrame(const VideoFrame&, const Rect&) override {}
};

TEST(RichTextBoxStyles, RunsKeepTheirBoldAndSizeAndParagraphsTheirAlignment) {
    RichTextBox box("news", {0, 0, 206, 104}, FontSpec{"Verdana", 5, false});
    box.addParagraph({{"Big", colours::black, true, 10}}, Align::Centre);
    box.addParagraph({{"ab", colours::black}, {"cd", colours::black, true}}, Align::Right);
    PointsPainter p;
    box.draw(p, {0, 0});
    ASSERT_EQ(p.drawn.size(), 3u);
    EXPECT_TRUE(p.drawn[0].font.bold);
    EXPECT_EQ(p.drawn[0].font.points, 10);
    EXPECT_EQ(p.drawn[0].at.x, 3 + (200 - 60) / 2);  // 3 characters of 20 px, centred
    EXPECT_EQ(p.drawn[1].at.y, 2 + 20);               // below the tall line
    EXPECT_EQ(p.drawn[2].at.x, 3 + 200 - 20);          // right-aligned: bold "cd" ends at the edge
    EXPECT_FALSE(p.drawn[1].font.bold);
    EXPECT_EQ(box.alignment(0), Align::Centre);
}

}  // namespace
}  // namespace tv::ui
