// Frames that may be kept on screen: a frame is drawn only when what the screens would
// draw differs from the frame on screen, a 3D view that moves makes every frame new, a
// still view counts by its revision and overlay, and an idle loop may wait longer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/video/VideoFrame.h"
#include "support/FakeServices.h"
#include "ui/FrameKeeper.h"
#include "ui/Label.h"
#include "ui/MediaView.h"
#include "ui/RecordingPainter.h"
#include "ui/SceneView.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"
#include "ui/TextBox.h"

namespace tv::ui {
namespace {

struct View : SceneView {
    std::optional<std::uint64_t> revision;  // nullopt: the view moves on its own
    std::string overlay = "HP: 10/10";
    int pictures = 0;
    void update(std::uint32_t) override {}
    void draw(Painter& painter) override {
        ++pictures;
        drawOverlay(painter);
    }
    bool handleEvent(const InputEvent&) override { return false; }
    std::optional<std::uint64_t> stillPicture() const override { return revision; }
    void drawOverlay(Painter& painter) override { painter.drawText({}, toU32(overlay), {60, 280}, colours::white); }
};

class FrameKeeperTest : public ::testing::Test {
protected:
    FrameKeeperTest() {
        screen = &stack.load<Screen>("menu", Rect{0, 0, 640, 480});
        label = &screen->add<Label>("Label1", Rect{10, 10, 200, 20});
        label->text = "Resume";
        stack.show(*screen);
    }
    bool turn() {
        now += 16;
        return keeper.mustDraw(stack, painter, now);
    }

    ScreenStack stack;
    Screen* screen = nullptr;
    Label* label = nullptr;
    RecordingPainter painter;  // measures text only
    FrameKeeper keeper;
    std::uint32_t now = 1000;
};

TEST_F(FrameKeeperTest, AFrameIsDrawnOnlyWhenSomethingOnItChanged) {
    EXPECT_TRUE(turn()) << "nothing is on screen yet";
    EXPECT_FALSE(turn());
    EXPECT_FALSE(turn());
    label->text = "Save";
    EXPECT_TRUE(turn());
    EXPECT_FALSE(turn());
    label->colour = colours::white;
    EXPECT_TRUE(turn());
    label->visible = false;
    EXPECT_TRUE(turn());
    label->visible = true;
    EXPECT_TRUE(turn()) << "back as it was before is still a change from the frame on screen";
    screen->background = "/game/mnu/bg_mnu.bmp";
    EXPECT_TRUE(turn());
    Screen& popup = stack.load<Screen>("pop", Rect{185, 165, 270, 150});
    EXPECT_FALSE(turn()) << "a screen loaded but not shown draws nothing";
    stack.show(popup);
    EXPECT_TRUE(turn());
    keeper.forget();
    EXPECT_TRUE(turn()) << "a forgotten frame is drawn again";
}

TEST_F(FrameKeeperTest, TheCaretOfAFocusedTextBoxIsPartOfTheFrame) {
    TextBox& box = screen->add<TextBox>("Text1", Rect{10, 40, 200, 20});
    turn();
    EXPECT_FALSE(turn());
    screen->focusControl(&box);
    EXPECT_TRUE(turn());
    box.text = "B";
    EXPECT_TRUE(turn());
}

TEST_F(FrameKeeperTest, AMovingViewMakesEveryFrameNew) {
    View view;
    screen->sceneView = &view;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(turn());
    EXPECT_EQ(keeper.idleWait(now + 10000, stack.timers()), 0u);
    EXPECT_EQ(view.pictures, 0) << "the signature never draws the view's picture";
}

TEST_F(FrameKeeperTest, AStillViewCountsByItsRevisionAndItsOverlay) {
    View view;
    view.revision = 7;
    screen->sceneView = &view;
    EXPECT_TRUE(turn());
    EXPECT_FALSE(turn());
    view.revision = 8;  // the scene changed while paused
    EXPECT_TRUE(turn());
    EXPECT_FALSE(turn());
    view.overlay = "HP: 9/10";
    EXPECT_TRUE(turn());
    view.revision.reset();  // resumed
    EXPECT_TRUE(turn());
    view.revision = 8;
    EXPECT_TRUE(turn()) << "the first still frame after moving ones is drawn";
    EXPECT_FALSE(turn());
    EXPECT_EQ(view.pictures, 0);
}

TEST_F(FrameKeeperTest, ANewVideoPictureIsANewFrame) {
    VideoFrame frame;
    frame.width = frame.height = 2;
    frame.bgra.assign(16, 0);
    frame.serial = 1;
    std::vector<FakeMediaPlayer*> players;
    struct Player : FakeMediaPlayer {
        using FakeMediaPlayer::FakeMediaPlayer;
        const VideoFrame* picture = nullptr;
        const VideoFrame* frame() const override { return picture; }
    } player(players);
    player.picture = &frame;
    screen->add<MediaView>("Video", Rect{0, 0, 320, 240}, &player);
    EXPECT_TRUE(turn());
    EXPECT_FALSE(turn());
    frame.serial = 2;
    EXPECT_TRUE(turn());
}

TEST_F(FrameKeeperTest, AnIdleLoopWaitsLongerButNotPastTheNextTimer) {
    EXPECT_EQ(keeper.idleWait(now, stack.timers()), 0u) << "nothing shown yet";
    turn();
    const std::uint32_t still = now;
    EXPECT_EQ(keeper.idleWait(still + FrameKeeper::kStillBeforeIdleMs - 1, stack.timers()), 0u);
    EXPECT_EQ(keeper.idleWait(still + FrameKeeper::kStillBeforeIdleMs, stack.timers()), FrameKeeper::kIdleTurnMs);

    Timer& timer = screen->addTimer("Timer1", 30, true);
    EXPECT_EQ(keeper.idleWait(still + 600, stack.timers()), 0u) << "a timer not started yet starts on the next turn";
    stack.runTimers(still + 600);  // starts: due at +630
    EXPECT_EQ(keeper.idleWait(still + 610, stack.timers()), 20u);
    EXPECT_EQ(keeper.idleWait(still + 640, stack.timers()), 0u) << "overdue";
    timer.setEnabled(false);
    EXPECT_EQ(keeper.idleWait(still + 640, stack.timers()), FrameKeeper::kIdleTurnMs);

    label->text = "changed";
    now = still + 700;
    EXPECT_TRUE(keeper.mustDraw(stack, painter, now));
    EXPECT_EQ(keeper.idleWait(now + 16, stack.timers()), 0u) << "a change brings the full rate back";
}

TEST_F(FrameKeeperTest, AKeptFrameIsShownAgainNowAndThen) {
    turn();
    const std::uint32_t drawn = now;
    EXPECT_FALSE(keeper.mustShowAgain(drawn + 16));
    EXPECT_TRUE(keeper.mustShowAgain(drawn + FrameKeeper::kRepresentMs));
    EXPECT_FALSE(keeper.mustShowAgain(drawn + FrameKeeper::kRepresentMs + 16));
}

}  // namespace
}  // namespace tv::ui
