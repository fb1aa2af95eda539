// The fake engine hosted on a screen, as headless screen tests use it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/FakeEngineView.h"
#include "ui/RecordingPainter.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"

namespace tv {
namespace {

struct Hud : Engine3DEvents {
    Engine3D* engine = nullptr;
    std::vector<int> buttons;  // MouseDown as +button, MouseUp as -button
    void DrawOverlay() override { engine->DrawText("HP: 40", 5, 5); }
    void MouseDown(int button) override { buttons.push_back(button); }
    void MouseUp(int button) override { buttons.push_back(-button); }
};

TEST(FakeEngineView, DrawsItsTextAtTheViewAndTakesClicksInsideIt) {
    FakeEngineViews views;
    Hud hud;
    // The engine belongs to the view, so its address can only be handed to the HUD once the view
    // exists.
    std::unique_ptr<ui::EngineView> view = views.create({126, 28, 379, 287}, &hud);
    hud.engine = &view->engine();
    ASSERT_EQ(views.engines().size(), 1u);
    view->engine().Initialise(true, false, 0, 0, 32);

    ui::ScreenStack stack;
    ui::Screen& game = stack.load(std::make_unique<ui::Screen>("Form3", ui::Rect{0, 0, 640, 480}));
    game.sceneView = &view->sceneView();
    stack.show(game);
    stack.tick(16);
    stack.tick(32);
    ui::RecordingPainter painter;
    stack.draw(painter);
    ASSERT_TRUE(painter.drewText("HP: 40"));
    // The overlay's point (5, 5) is counted from the view's corner: 126 + 5 = 131 and 28 + 5 = 33.
    EXPECT_EQ(painter.text("HP: 40")->rect.x, 131);
    EXPECT_EQ(painter.text("HP: 40")->rect.y, 33);

    ui::InputEvent e;
    e.pos = {200, 150};
    e.kind = ui::InputEvent::Kind::MouseDown;
    stack.handleInput(e);
    e.pos = {10, 10};  // released outside: still the view's
    e.kind = ui::InputEvent::Kind::MouseUp;
    stack.handleInput(e);
    // This second press at (10, 10) lies outside the view and never reaches the HUD, so only the
    // first press and its release are recorded.
    e.kind = ui::InputEvent::Kind::MouseDown;
    stack.handleInput(e);
    EXPECT_EQ(hud.buttons, (std::vector<int>{1, -1}));

    // Destroying the view empties its slot in the list of engines rather than removing it, so the
    // list keeps one entry.
    view.reset();
    EXPECT_EQ(views.engines()[0], nullptr);
}

}  // namespace
}  // namespace tv
