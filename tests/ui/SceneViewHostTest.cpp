// A screen hosting a 3D view: the view is updated every turn, drawn between the
// screen's picture and its controls, and gets input only while its screen would.
#include <gtest/gtest.h>

#include <IEventReceiver.h>

#include <string>
#include <vector>

#include "ui/Label.h"
#include "ui/Painter.h"
#include "ui/SceneView.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"

namespace tv::ui {
namespace {

std::vector<std::string> calls;

class RecordingPainter : public Painter {
public:
    void setClip(const Rect&) override {}
    void fillRect(const Rect&, Colour) override {}
    void frameRect(const Rect&, Colour) override {}
    void drawPicture(const std::string& path, Point, Point, bool) override { calls.push_back("picture " + path); }
    bool pictureLoads(const std::string&) override { return true; }
    void drawText(const FontSpec&, const std::u32string&, Point, Colour) override { calls.push_back("text"); }
    int textWidth(const FontSpec&, const std::u32string& t) override { return static_cast<int>(t.size()) * 6; }
    int lineHeight(const FontSpec&) override { return 12; }
    void drawVideoFrame(const VideoFrame&, const Rect&) override {}
};

struct FakeView {
    std::vector<std::uint32_t> updates;
    std::vector<irr::SEvent> events;
    void update(std::uint32_t now) { updates.push_back(now); }
    void draw() { calls.push_back("view"); }
    bool handleEvent(const irr::SEvent& e) {
        events.push_back(e);
        return true;
    }
};

irr::SEvent keyEvent(bool down) {
    irr::SEvent e{};
    e.EventType = irr::EET_KEY_INPUT_EVENT;
    e.KeyInput.Key = irr::KEY_UP;
    e.KeyInput.PressedDown = down;
    return e;
}

TEST(SceneViewHost, DrawsTheViewBetweenPictureAndControlsAndGatesItsInput) {
    calls.clear();
    ScreenStack stack;
    FakeView view;
    SceneViewOf<FakeView> host(view);
    Screen& game = stack.load(std::make_unique<Screen>("Form3", Rect{0, 0, 640, 480}));
    game.background = "mnu/bg_form3.bmp";
    game.sceneView = &host;
    game.add<Label>("Label1", Rect{10, 10, 100, 20}).text = "HP";
    stack.show(game);

    stack.tick(100);
    stack.tick(116);
    EXPECT_EQ(view.updates, (std::vector<std::uint32_t>{100, 116}));
    RecordingPainter painter;
    stack.draw(painter);
    EXPECT_EQ(calls, (std::vector<std::string>{"picture mnu/bg_form3.bmp", "view", "text"}));

    irr::SEvent click{};
    click.EventType = irr::EET_MOUSE_INPUT_EVENT;
    click.MouseInput.Event = irr::EMIE_LMOUSE_PRESSED_DOWN;
    click.MouseInput.X = 200;
    click.MouseInput.Y = 150;
    EXPECT_TRUE(stack.forwardToSceneView(click, true, {200, 150}));
    EXPECT_TRUE(stack.forwardToSceneView(keyEvent(true), false, {}));
    ASSERT_EQ(view.events.size(), 2u);

    // A menu over the paused game: the view hears no key presses, but still the releases.
    stack.setEnabled(game, false);
    Screen& menu = stack.load(std::make_unique<Screen>("frm", Rect{200, 100, 240, 280}));
    stack.show(menu);
    EXPECT_FALSE(stack.forwardToSceneView(keyEvent(true), false, {}));
    EXPECT_FALSE(stack.forwardToSceneView(click, true, {210, 150}));
    EXPECT_EQ(view.events.size(), 2u);
    EXPECT_TRUE(stack.forwardToSceneView(keyEvent(false), false, {}));
    EXPECT_EQ(view.events.size(), 3u);
}

}  // namespace
}  // namespace tv::ui
