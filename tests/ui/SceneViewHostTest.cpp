// A screen hosting a 3D view: the view is updated every turn, drawn between the
// screen's picture and its controls, and gets mouse input only while its screen would;
// held keys are the toolkit's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Label.h"
#include "ui/RecordingPainter.h"
#include "ui/SceneView.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"

namespace tv::ui {
namespace {

struct FakeView : SceneView {
    std::vector<std::uint32_t> updates;
    std::vector<InputEvent> events;
    void update(std::uint32_t now) override { updates.push_back(now); }
    void draw(Painter& painter) override { painter.fillRect({126, 28, 379, 287}, colours::grey); }
    bool handleEvent(const InputEvent& e) override {
        events.push_back(e);
        return true;
    }
};

InputEvent keyEvent(bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = keys::Up;
    return e;
}

InputEvent press(Point at) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseDown;
    e.pos = at;
    return e;
}

TEST(SceneViewHost, DrawsTheViewBetweenPictureAndControlsAndGatesItsInput) {
    ScreenStack stack;
    FakeView view;
    Screen& game = stack.load(std::make_unique<Screen>("Form3", Rect{0, 0, 640, 480}));
    game.background = "mnu/bg_form3.bmp";
    game.sceneView = &view;
    game.add<Label>("Label1", Rect{10, 10, 100, 20}).text = "HP";
    stack.show(game);

    stack.tick(100);
    stack.tick(116);
    EXPECT_EQ(view.updates, (std::vector<std::uint32_t>{100, 116}));
    RecordingPainter painter;
    stack.draw(painter);
    std::vector<RecordingPainter::Draw::Kind> order;
    for (const auto& d : painter.draws())
        if (d.kind != RecordingPainter::Draw::Kind::Fill || d.colour == colours::grey) order.push_back(d.kind);
    using K = RecordingPainter::Draw::Kind;
    EXPECT_EQ(order, (std::vector<K>{K::Picture, K::Fill, K::Text}));
    EXPECT_TRUE(painter.drewText("HP"));

    stack.handleInput(press({200, 150}));
    stack.handleInput(keyEvent(true));
    ASSERT_EQ(view.events.size(), 1u) << "held keys are the toolkit's, not the view's";
    EXPECT_TRUE(stack.heldInput().isKeyDown(keys::Up));
    EXPECT_TRUE(stack.heldInput().isButtonDown(MouseButton::Left));

    // A menu over the paused game: the view hears no presses, but still the releases.
    stack.setEnabled(game, false);
    Screen& menu = stack.load(std::make_unique<Screen>("frm", Rect{200, 100, 240, 280}));
    stack.show(menu);
    stack.handleInput(press({210, 150}));
    EXPECT_EQ(view.events.size(), 1u);
    InputEvent release = press({210, 150});
    release.kind = InputEvent::Kind::MouseUp;
    stack.handleInput(release);
    EXPECT_EQ(view.events.size(), 2u);
    stack.handleInput(keyEvent(false));
    EXPECT_FALSE(stack.heldInput().isKeyDown(keys::Up));
    stack.handleInput(keyEvent(true));
    stack.releaseHeld();  // the window lost the keyboard
    EXPECT_FALSE(stack.heldInput().isKeyDown(keys::Up));
}

}  // namespace
}  // namespace tv::ui
