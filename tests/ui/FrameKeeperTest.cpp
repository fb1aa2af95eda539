// Frames that may be kept on screen: a frame is drawn only when what the screens would
// draw differs from the frame on screen, a 3D view that moves makes every frame new (only
// the view when nothing around it changed), a still view counts by its revision and
// overlay, and an idle loop may wait longer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/video/VideoFrame.h"
#include "support/FakeServices.h"
#include "ui/FrameKeeper.h"
#include "ui/HeadlessHost.h"
#include "ui/Label.h"
#include "ui/MediaView.h"
#include "ui/RecordingPainter.h"
#include "ui/SceneView.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"
#include "ui/TextBox.h"

namespace tv::ui {
namespace {

// A scene view whose still picture is its revision, counting how often its picture is drawn; draw
// and drawOverlay both put the overlay text on the painter.
struct View : SceneView {
    std::optional<std::uint64_t> revision;  // nullopt: the view moves on its own
    std::string overlay = "HP: 10/10";
    Rect where{120, 30, 380, 290};
    int pictures = 0;
    void update(std::uint32_t) override {}
    void draw(Painter& painter) override {
        ++pictures;
        drawOverlay(painter);
    }
    bool handleEvent(const InputEvent&) override { return false; }
    std::optional<std::uint64_t> stillPicture() const override { return revision; }
    void drawOverlay(Painter& painter) override { painter.drawText({}, toU32(overlay), {60, 280}, colours::white); }
    Rect area() const override { return where; }
};

// Each test starts from one shown menu screen with a single label reading "Resume".
class FrameKeeperTest : public ::testing::Test {
protected:
    FrameKeeperTest() {
        screen = &stack.load<Screen>("menu", Rect{0, 0, 640, 480});
        label = &screen->add<Label>("Label1", Rect{10, 10, 200, 20});
        label->text = "Resume";
        stack.show(*screen);
    }
    // Each call moves the clock 16 ms on before asking, so the first call asks at 1016.
    FrameChange change() {
        now += 16;
        return keeper.mustDraw(stack, painter, now);
    }
    bool turn() { return change() != FrameChange::None; }

    ScreenStack stack;
    Screen* screen = nullptr;
    Label* label = nullptr;
    RecordingPainter painter;  // measures text only
    FrameKeeper keeper;
    std::uint32_t now = 1000;
};

// A frame is drawn only when its content differs from the last frame drawn: colour, visibility,
// background and each shown screen all count, while a screen that is only loaded does not.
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

// Focusing the box changes the frame even though no text changed, and so does typing into it while
// focused.
TEST_F(FrameKeeperTest, TheCaretOfAFocusedTextBoxIsPartOfTheFrame) {
    TextBox& box = screen->add<TextBox>("Text1", Rect{10, 40, 200, 20});
    turn();
    EXPECT_FALSE(turn());
    screen->focusControl(&box);
    EXPECT_TRUE(turn());
    box.text = "B";
    EXPECT_TRUE(turn());
}

// After one whole frame, a moving view with nothing changed around it only needs the views drawn
// again; an idle wait stays 0 even 10 s later because the view never stands still.
TEST_F(FrameKeeperTest, AMovingViewMakesEveryFrameNewButOnlyItIsDrawnWhileAllAroundStandsStill) {
    View view;
    screen->sceneView = &view;
    EXPECT_EQ(change(), FrameChange::Whole);
    EXPECT_EQ(change(), FrameChange::Views);
    EXPECT_EQ(change(), FrameChange::Views);
    EXPECT_EQ(keeper.idleWait(now + 10000, stack.timers()), 0u);
    EXPECT_EQ(view.pictures, 0) << "the signature never draws the view's picture";

    label->text = "Save";
    EXPECT_EQ(change(), FrameChange::Whole);
    EXPECT_EQ(change(), FrameChange::Views);
    view.where.x += 1;
    EXPECT_EQ(change(), FrameChange::Whole) << "the view moved on the canvas";
    keeper.forget();
    EXPECT_EQ(change(), FrameChange::Whole);

    // A shown popup covers part of the screen, so from here on each frame stays whole.
    Screen& popup = stack.load<Screen>("pop", Rect{185, 165, 270, 150});
    stack.show(popup);
    EXPECT_EQ(change(), FrameChange::Whole);
    EXPECT_EQ(change(), FrameChange::Whole) << "a screen lies over the view: it cannot be drawn alone";
}

// The label at (200, 100) lies inside the view's area, which runs from (120, 30) to (500, 320), so
// it must be drawn again over every new picture of the view.
TEST_F(FrameKeeperTest, AControlOverAMovingViewIsDrawnWithItEveryFrame) {
    View view;
    screen->sceneView = &view;
    screen->add<Label>("Over", Rect{200, 100, 50, 20}).text = "!";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(change(), FrameChange::Whole);
}

// On a host that keeps its canvas, the second frame is drawn over the kept one: the view is drawn
// twice but the label only once.
TEST_F(FrameKeeperTest, AHostThatKeepsFramesGetsOnlyWhatChanged) {
    struct Counting : HeadlessHost {
        int overKept = 0;
        void beginFrameOverKept() override { ++overKept; }
    } host;
    host.keepFrames = true;
    View view;
    screen->sceneView = &view;
    RecordingPainter drawn;
    const auto turnOn = [&] { keeper.drawTurn(host, stack, drawn, now += 16); };
    turnOn();
    turnOn();
    EXPECT_EQ(host.frames(), 2);
    EXPECT_EQ(host.overKept, 1);
    EXPECT_EQ(view.pictures, 2);
    const auto labels = std::count_if(drawn.draws().begin(), drawn.draws().end(),
                                      [](const RecordingPainter::Draw& d) { return d.what == "Resume"; });
    EXPECT_EQ(labels, 1) << "the label stayed on the kept canvas";

    // With a revision set the view is still; the first turn after that draws a frame and the next
    // draws none, leaving three frames.
    view.revision = 3;  // paused
    turnOn();
    turnOn();
    EXPECT_EQ(host.frames(), 3) << "a still frame is drawn once";
    // While the host keeps no frames, the keeper cannot count on its canvas, so the next frame the
    // host keeps is drawn whole and overKept stays at 1.
    host.keepFrames = false;  // a screenshot waits
    turnOn();
    host.keepFrames = true;
    view.revision.reset();
    turnOn();
    EXPECT_EQ(host.overKept, 1) << "after a frame the keeper did not see, the whole frame is drawn";
}

// A still view is part of the frame's signature through its revision and overlay text, never
// through its picture, which is why pictures stays 0.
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

// Only the picture's serial marks a new video picture: the same frame object with serial 2 counts
// as a change.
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

// An idle loop waits kIdleTurnMs only after kStillBeforeIdleMs without change, and never past the
// next due timer.
TEST_F(FrameKeeperTest, AnIdleLoopWaitsLongerButNotPastTheNextTimer) {
    EXPECT_EQ(keeper.idleWait(now, stack.timers()), 0u) << "nothing shown yet";
    turn();
    const std::uint32_t still = now;
    EXPECT_EQ(keeper.idleWait(still + FrameKeeper::kStillBeforeIdleMs - 1, stack.timers()), 0u);
    EXPECT_EQ(keeper.idleWait(still + FrameKeeper::kStillBeforeIdleMs, stack.timers()), FrameKeeper::kIdleTurnMs);

    Timer& timer = screen->addTimer("Timer1", 30, true);
    EXPECT_EQ(keeper.idleWait(still + 600, stack.timers()), 0u) << "a timer not started yet starts on the next turn";
    // The 30 ms timer started at +600 is due at +630, so at +610 the wait is 630 - 610 = 20 ms.
    stack.runTimers(still + 600);  // starts: due at +630
    EXPECT_EQ(keeper.idleWait(still + 610, stack.timers()), 20u);
    EXPECT_EQ(keeper.idleWait(still + 640, stack.timers()), 0u) << "overdue";
    timer.setEnabled(false);
    EXPECT_EQ(keeper.idleWait(still + 640, stack.timers()), FrameKeeper::kIdleTurnMs);

    label->text = "changed";
    now = still + 700;
    EXPECT_EQ(keeper.mustDraw(stack, painter, now), FrameChange::Whole);
    EXPECT_EQ(keeper.idleWait(now + 16, stack.timers()), 0u) << "a change brings the full rate back";
}

// The kept frame is shown again kRepresentMs after it was drawn; 16 ms later the answer is false
// again, so the count starts over each time it answers true.
TEST_F(FrameKeeperTest, AKeptFrameIsShownAgainNowAndThen) {
    turn();
    const std::uint32_t drawn = now;
    EXPECT_FALSE(keeper.mustShowAgain(drawn + 16));
    EXPECT_TRUE(keeper.mustShowAgain(drawn + FrameKeeper::kRepresentMs));
    EXPECT_FALSE(keeper.mustShowAgain(drawn + FrameKeeper::kRepresentMs + 16));
}

}  // namespace
}  // namespace tv::ui
