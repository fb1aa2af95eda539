#include <gtest/gtest.h>

#include "common/DataError.h"
#include "common/SeqReader.h"
#include "dialog/DialogHarness.h"

namespace tv::testing {
namespace {

class ScrollTest : public StoryHarness {
public:
    ScrollLogic scroll{scrollContext()};

    // video, music, text, 3 indexes, 3 amounts (record 7 gains 1), next, x, y, z, heading, questEnd.
    std::string scrollFile(const std::string& video, const std::string& text, const std::string& next = "village.lvl",
                           bool questEnd = false, const std::string& music = "theme.mp3") {
        return write("s.scr", FileLines({"\"" + video + "\"", "\"" + music + "\"", "\"" + text + "\"", "7", "0", "0", "1",
                                         "0", "0", "\"" + next + "\"", "1", "2", "3", "4",
                                         questEnd ? "#TRUE#" : "#FALSE#"}));
    }
};

TEST_F(ScrollTest, ReadsTheShippedClosingScroll) {
    ScrollFile s = ReadScrollFile(std::string(TV_MAIN_CONTENT) + "scr/end1.scr");
    EXPECT_EQ(s.video, "");
    EXPECT_EQ(s.music, "victory.mp3");
    EXPECT_NE(s.text.find('@'), std::string::npos);
    EXPECT_TRUE(s.questEnd);
    EXPECT_TRUE(s.skipped.empty());
}

TEST_F(ScrollTest, LoadingMakesTheVariableChangesAndWaitsForTheVideo) {
    character.items[140].value = 2;
    scroll.loadf(Fixture("chapter.scr"));
    EXPECT_EQ(character.items[140].value, 3);
    EXPECT_EQ(character.items[REC_JADES].value, -3);  // index 5 gains -3
    ASSERT_EQ(scroll.file().skipped.size(), 1u);       // index 300 is skipped
    EXPECT_EQ(scroll.file().skipped[0].line, 5);
    EXPECT_EQ(scroll.text(), "And so Brannoc walked north.");
    EXPECT_EQ(scroll.videoPath(), "video/story.avi");
    // A video before text: nothing scrolls and no music plays until the video ends.
    EXPECT_FALSE(scroll.scrolling());
    scroll.tick();
    EXPECT_EQ(scroll.textTop(), 388);
    EXPECT_FALSE(audio.musicPlaying);
    EXPECT_FALSE(scroll.videoEnded());
    EXPECT_TRUE(scroll.scrolling());
    EXPECT_EQ(audio.music, "snd/theme.mp3");
    EXPECT_FALSE(scroll.videoEnded());  // the focus loss after the end changes nothing
    scroll.tick();
    EXPECT_EQ(scroll.textTop(), 387);
}

// The text moves up a pixel a tick until its last line stands 12 pixels above the frame's
// bottom, or, when it fits, until its first line stands 12 below the frame's top; there it
// stays, with the timer running on for the music.
TEST_F(ScrollTest, TextScrollsUntilItsLastLineIsInTheFrameAndStaysThere) {
    const struct {
        int textHeight;
        int restingTop;
    } cases[] = {
        {200, 12},    // fits: rests at the top
        {362, 12},    // exactly fits between the margins
        {500, -126},  // taller than the frame: its end rests at the bottom
        {0, -399},    // never measured: the whole 773-pixel box
    };
    for (const auto& c : cases) {
        ScrollLogic logic{scrollContext()};
        logic.loadf(scrollFile("", "credits"));
        logic.setTextHeight(c.textHeight);
        int ticks = 0;
        while (logic.textTop() != c.restingTop && ticks < 5000) logic.tick(), ++ticks;
        EXPECT_EQ(ticks, 388 - c.restingTop) << c.textHeight;
        for (int i = 0; i < 50; ++i) logic.tick();
        EXPECT_EQ(logic.textTop(), c.restingTop) << c.textHeight;
        EXPECT_TRUE(logic.scrolling()) << c.textHeight;
    }
}

TEST_F(ScrollTest, VideoWithoutTextLeavesAtOnce) {
    scroll.loadf(scrollFile("intro.avi", ""));
    audio.started.clear();
    std::optional<ScrollExit> exit = scroll.videoEnded();
    ASSERT_TRUE(exit);
    EXPECT_FALSE(exit->questEnd);
    EXPECT_EQ(exit->next.node, "village.lvl");
    EXPECT_FLOAT_EQ(exit->next.heading, 4);
    EXPECT_TRUE(audio.started.empty());  // no click
}

TEST_F(ScrollTest, EndedMusicStartsAgainOnceThenIsGivenUp) {
    scroll.loadf(scrollFile("", "text"));
    ASSERT_TRUE(audio.musicPlaying);
    audio.musicPlaying = false;  // the piece has ended
    scroll.tick();
    EXPECT_TRUE(audio.musicPlaying);  // started again
    scroll.tick();  // it plays again: the next end may restart it again
    EXPECT_EQ(sound.musicPath, "snd/theme.mp3");
    // Music that will not play is given up at the tick after its restart.
    audio.musicPlaying = false;
    audio.musicRefused = true;
    scroll.tick();
    EXPECT_EQ(sound.musicPath, "snd/theme.mp3");
    scroll.tick();
    EXPECT_EQ(sound.musicPath, "");
}

TEST_F(ScrollTest, MusicNeedsTheStoryMusicOption) {
    settings.options[OPT_STORY_MUSIC] = false;
    scroll.loadf(scrollFile("", "text"));
    EXPECT_TRUE(scroll.scrolling());
    EXPECT_FALSE(audio.musicPlaying);
    EXPECT_EQ(sound.musicPath, "");
}

TEST_F(ScrollTest, ContinueStopsTheMusicAndNamesWhereToGo) {
    scroll.loadf(scrollFile("intro.avi", "text", "", true));
    audio.started.clear();
    ScrollExit exit = scroll.continueClicked();  // usable during the video
    EXPECT_TRUE(exit.questEnd);
    EXPECT_EQ(effects(), std::vector<std::string>{"click.wav"});
    EXPECT_FALSE(audio.musicPlaying);
    EXPECT_EQ(sound.musicPath, "");
}

TEST_F(ScrollTest, ScrollWithNowhereToGoIsRefused) {
    character.items[7].value = 4;
    for (const std::string& next : {std::string(""), std::string("nowhere.txt"), std::string("../up.lvl")}) {
        const std::string path = scrollFile("", "text", next);
        try {
            scroll.loadf(path);
            FAIL() << next;
        } catch (const DataError& e) {
            EXPECT_EQ(e.line(), 10) << e.what();
        }
    }
    EXPECT_EQ(character.items[7].value, 4);
}

}  // namespace
}  // namespace tv::testing
