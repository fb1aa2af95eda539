// The scroll screen after the level: the video first, then the text scrolling at its tick
// with the story music, continue to the next node, and the quest's end on "Quest Complete!".
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "StoryDriver.h"
#include "ui/RecordingPainter.h"

namespace tv::testing {
namespace {

namespace fs = std::filesystem;

// A scroll file: video, music, text, record 150 gains 4, next node, its start, questEnd.
std::vector<std::string> ScrollFile(const std::string& video, const std::string& text, const std::string& next,
                                    bool questEnd = false) {
    return {Q(video), Q("story.mp3"), Q(text), "150", "0", "0", "4", "0", "0", Q(next), "0", "0", "0", "0",
            questEnd ? "#TRUE#" : "#FALSE#"};
}

class ScrollScreen : public ::testing::Test {
protected:
    void SetUp() override {
        d.startNewGame("Alda");
        d.settings.options[OPT_STORY_MUSIC] = true;
    }
    StoryDriver d;
};

TEST_F(ScrollScreen, TheTextScrollsOnlyAfterTheVideoThenContinueRunsTheNextNode) {
    d.write("scr/chapter.scr", ScrollFile("story1.avi", "@ goes north.", "second.lvl"));
    d.runNode("chapter.scr");
    EXPECT_FALSE(d.isOpen(screen_ids::Form3)) << "the level is released before the scroll";
    Scr* scr = d.scroll();
    ASSERT_NE(scr, nullptr) << d.popupText();
    EXPECT_EQ(d.value(150), 4) << "the variables change when the scroll loads";
    EXPECT_EQ(scr->picScroolContainer.text, "Alda goes north.");
    ASSERT_NE(d.videos.last, nullptr);
    EXPECT_TRUE(d.videos.last->playing);
    EXPECT_EQ(d.videos.last->file(), (d.folder / "video" / "story1.avi").string());
    EXPECT_TRUE(scr->m1view.visible);
    d.turns(10, 58);
    EXPECT_EQ(scr->picScroolContainer.textTop, 388) << "no scrolling while the video plays";
    EXPECT_FALSE(d.audio.musicPlaying);

    d.videos.last->finished = true;
    d.turn(58);
    EXPECT_FALSE(scr->m1view.visible);
    EXPECT_TRUE(d.audio.musicPlaying);
    EXPECT_EQ(d.audio.music, (d.folder / "snd" / "story.mp3").string());
    d.turns(20, 58);
    EXPECT_LT(scr->picScroolContainer.textTop, 388);
    EXPECT_GE(scr->picScroolContainer.textTop, 388 - 21) << "one pixel a 58 ms tick";

    d.click(screen_ids::scr, "Command1");
    d.turns(3);
    EXPECT_FALSE(d.isOpen(screen_ids::scr));
    EXPECT_EQ(d.quest.currentNode, "second.lvl");
    EXPECT_TRUE(d.quest.levelLoaded);
}

TEST_F(ScrollScreen, AVideoWithoutTextRunsTheNextNodeWhenItEnds) {
    d.write("scr/film.scr", ScrollFile("story1.avi", "", "second.lvl"));
    d.runNode("film.scr");
    ASSERT_NE(d.videos.last, nullptr);
    d.videos.last->finished = true;
    d.turns(3);
    EXPECT_FALSE(d.isOpen(screen_ids::scr));
    EXPECT_EQ(d.quest.currentNode, "second.lvl");
}

TEST_F(ScrollScreen, AVideoThatCannotPlayLetsTheTextScrollAtOnce) {
    d.write("scr/chapter.scr", ScrollFile("missing.avi", "Text.", "second.lvl"));
    d.runNode("chapter.scr");
    ASSERT_NE(d.videos.last, nullptr);
    d.videos.last->error_ = "no such file";
    d.turns(3, 58);
    EXPECT_LT(d.scroll()->picScroolContainer.textTop, 388);
}

// Errors never stop the scroll screen: the popup names the file, nothing of the scroll
// changes the game, and continue goes back to the level the scroll was reached from.
TEST_F(ScrollScreen, ABrokenScrollFileNamesItAndContinueGoesBackToTheLevel) {
    d.write("scr/broken.scr", {Q(""), Q(""), Q("Only three values"), "150", "0", "0", "4"});
    // As when a dying enemy's node runs inside the engine's frame event.
    d.screens.guard([&] { d.runNode("broken.scr"); });
    d.turn();
    ASSERT_TRUE(d.isOpen(screen_ids::scr));
    EXPECT_NE(d.popupText().find("broken.scr"), std::string::npos) << d.popupText();
    EXPECT_EQ(d.value(150), 0);
    d.click(screen_ids::pop, "Command1");
    d.turn();
    EXPECT_EQ(d.top(), d.scroll());
    d.click(screen_ids::scr, "Command1");
    d.turns(3);
    EXPECT_FALSE(d.isOpen(screen_ids::scr));
    EXPECT_EQ(d.quest.currentNode, "first.lvl");
    EXPECT_TRUE(d.quest.levelLoaded);
    EXPECT_EQ(d.top(), d.gameScreen());
}

// WCAG's contrast ratio of two colours: 1 (the same) to 21 (black on white).
double Contrast(ui::Colour a, ui::Colour b) {
    auto luminance = [](ui::Colour c) {
        auto part = [](std::uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * part(c.r) + 0.7152 * part(c.g) + 0.0722 * part(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text taller than the frame scrolls until its last line is in the frame and stays there,
// clearly readable on its panel; its first lines have left at the top.
TEST_F(ScrollScreen, ALongTextComesToRestOnItsLastLinesReadableOnItsPanel) {
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "Line " + std::to_string(i) + " of the tale goes on for a while. ";
    text += "The end.";
    d.write("scr/long.scr", ScrollFile("", text, "second.lvl"));
    d.runNode("long.scr");
    ASSERT_NE(d.scroll(), nullptr) << d.popupText();
    ui::RecordingPainter painter;
    for (int i = 0; i < 2000; ++i) {  // a good deal longer than the text takes
        painter.clear();
        d.screens.draw(painter);
        d.turn(58);
    }
    painter.clear();
    d.screens.draw(painter);
    const ui::Rect frame = d.scroll()->picScroolContainer.rect;
    const ui::RecordingPainter::Draw* panel = nullptr;
    const ui::RecordingPainter::Draw* last = nullptr;
    bool firstShows = false;
    for (const auto& draw : painter.draws()) {
        if (draw.kind == ui::RecordingPainter::Draw::Kind::Fill && draw.rect.w == frame.w && draw.rect.h == frame.h)
            panel = &draw;
        if (draw.kind != ui::RecordingPainter::Draw::Kind::Text) continue;
        if (draw.what.find("The end.") != std::string::npos) last = &draw;
        firstShows |= draw.what.rfind("Line 1 ", 0) == 0;
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(last, nullptr) << "the scroll ended without its last line";
    EXPECT_GT(last->rect.y, frame.y + frame.h / 2) << "the last line rests near the frame's bottom";
    EXPECT_LE(last->rect.y + last->rect.h, frame.y + frame.h);
    EXPECT_FALSE(firstShows) << "the first lines have scrolled away";
    EXPECT_GE(Contrast(last->colour, panel->colour), 7.0);
}

// The continue pictures are made for the scroll's 150 x 60 button; creation's button is
// 133 x 52 and shows them shrunk, border and all, rather than cut off.
TEST(ContinuePicture, ShowsWholeOnCreationAndOnTheScroll) {
    StoryDriver d;
    d.openCreation();
    ui::RecordingPainter painter;
    d.screens.draw(painter);
    const ui::RecordingPainter::Draw* onCreation = painter.picture("mnu/co1.bmp");
    ASSERT_NE(onCreation, nullptr);
    EXPECT_TRUE(onCreation->stretched);
    const ui::Rect r = onCreation->rect;
    EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{237, 419, 133, 52}));

    d.click(screen_ids::cc, "Text1");
    d.type("Alda");
    d.click(screen_ids::cc, "Command3");
    d.turns(3);
    d.write("scr/chapter.scr", ScrollFile("", "Text.", "second.lvl"));
    d.runNode("chapter.scr");
    painter.clear();
    d.screens.draw(painter);
    const ui::RecordingPainter::Draw* onScroll = painter.picture("mnu/co1.bmp");
    ASSERT_NE(onScroll, nullptr);
    EXPECT_FALSE(onScroll->stretched) << "the scroll's button has the pictures' own size";
}

class QuestEnd : public ScrollScreen {
protected:
    // The closing scroll, continued: "Quest Complete!".
    void reachQuestComplete() {
        d.write("scr/end.scr", ScrollFile("", "The end.", "", true));
        d.runNode("end.scr");
        d.click(screen_ids::scr, "Command1");
        d.turn();
        ASSERT_TRUE(d.isOpen(screen_ids::frw));
        EXPECT_FALSE(d.isOpen(screen_ids::scr));
        EXPECT_FALSE(d.audio.musicPlaying);
    }
};

TEST_F(QuestEnd, OkExportsTheCharacterAndReturnsToTheTitle) {
    reachQuestComplete();
    const fs::path file = d.folder / "alda.chr";
    d.answerFileDialog(file);
    d.click(screen_ids::frw, "Command1");
    d.turn();
    EXPECT_EQ(d.dialogs.last.title, "Export Thornvale Character");
    EXPECT_EQ(d.dialogs.last.filter, "Thornvale Chracter (*.chr)|*.chr");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(d.isOpen(screen_ids::frw));
    EXPECT_EQ(d.top(), d.screens.find(screen_ids::strt));
}

TEST_F(QuestEnd, CancellingTheExportStillReturnsToTheTitle) {
    reachQuestComplete();
    d.dialogs.answer = {};
    d.click(screen_ids::frw, "Command1");
    d.turn();
    EXPECT_FALSE(d.isOpen(screen_ids::frw));
    EXPECT_EQ(d.top(), d.screens.find(screen_ids::strt));
    EXPECT_TRUE(d.popupText().empty());
}

TEST_F(QuestEnd, AnUnwritableFileIsToldAtTheTitle) {
    reachQuestComplete();
    d.answerFileDialog(d.folder / "no such folder" / "alda.chr");
    d.click(screen_ids::frw, "Command1");
    d.turn();
    EXPECT_FALSE(d.isOpen(screen_ids::frw));
    EXPECT_TRUE(d.isOpen(screen_ids::strt));
    EXPECT_NE(d.popupText().find("could not be written"), std::string::npos) << d.popupText();
}

}  // namespace
}  // namespace tv::testing
