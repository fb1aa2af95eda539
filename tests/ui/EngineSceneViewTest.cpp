// An engine view hosted on a screen: its overlay text reaches the toolkit's painter in
// canvas pixels, and the window's focus loss and restore reach the view.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/irrlicht/IrrlichtEngine3D.h"
#include "ui/EngineSceneView.h"
#include "ui/Painter.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"
#include "ui/Window.h"

namespace tv::ui {
namespace {

// One `drawText` call as the painter saw it, with the clip in force at that moment, so a test can
// check where the text was confined.
struct DrawnText {
    std::string text;
    FontSpec font;
    Point at;
    Colour colour;
    Rect clip;
};

// Keeps only text. Its fixed metrics, 6 pixels a character and 12 a line, make positions easy to
// predict, and every picture counts as loading.
class TextPainter : public Painter {
public:
    std::vector<DrawnText> texts;
    Rect clip;
    void setClip(const Rect& r) override { clip = r; }
    void fillRect(const Rect&, Colour) override {}
    void frameRect(const Rect&, Colour) override {}
    void drawPicture(const std::string&, Point, Point, bool) override {}
    bool pictureLoads(const std::string&) override { return true; }
    void drawText(const FontSpec& f, const std::u32string& t, Point at, Colour c) override {
        // The clip stored here is the last one `setClip` received before this text.
        texts.push_back({toUtf8(t), f, at, c, clip});
    }
    int textWidth(const FontSpec&, const std::u32string& t) override { return static_cast<int>(t.size()) * 6; }
    int lineHeight(const FontSpec&) override { return 12; }
    void drawVideoFrame(const VideoFrame&, const Rect&) override {}
};

// Engine events that draw one HUD line, count restores and record mouse buttons, so the tests see
// what the view passes on.
struct HudEvents : Engine3DEvents {
    Engine3D* engine = nullptr;
    int restored = 0;
    std::vector<int> buttons;  // MouseDown as +button, MouseUp as -button
    void MouseDown(int button) override { buttons.push_back(button); }
    void MouseUp(int button) override { buttons.push_back(-button); }
    // Draws at (5, 5) in the view's own coordinates, which the test expects shifted onto the
    // canvas.
    void DrawOverlay() override {
        engine->SetFont("Verdana", 12, true, false, false);
        engine->SetTextColour(255);  // Windows colour value: red
        engine->DrawText("HP: 40", 5, 5);
    }
    void Restored() override { ++restored; }
};

// The game screen's view on the null driver, hosted as a scene view.
class EngineSceneViewTest : public ::testing::Test {
protected:
    EngineSceneViewTest() {
        events.engine = &engine;
        engine.Initialise(true, false, 0, 0, 32);
    }
    static WindowOptions NullWindow() {
        WindowOptions options;
        options.nullDriver = true;
        return options;
    }

    Window window{NullWindow()};
    HudEvents events;
    // The view covers x 126 to 505 and y 28 to 315 of the 640 x 480 canvas; `recti` takes two
    // corners, hence 126 + 379 and 28 + 287.
    IrrlichtEngine3D engine{window.device(), irr::core::recti(126, 28, 126 + 379, 28 + 287), &events};
    EngineSceneView host{engine};
};

TEST_F(EngineSceneViewTest, OverlayTextClicksAndRestoreReachTheView) {

    ScreenStack stack;
    Screen& game = stack.load(std::make_unique<Screen>("Form3", Rect{0, 0, 640, 480}));
    game.sceneView = &host;
    stack.show(game);
    stack.tick(0);
    stack.tick(16);
    TextPainter painter;
    stack.draw(painter);

    ASSERT_EQ(painter.texts.size(), 1u);
    const DrawnText& hud = painter.texts[0];
    EXPECT_EQ(hud.text, "HP: 40");
    // The overlay point (5, 5) plus the view's corner (126, 28) gives the canvas point (131, 33).
    EXPECT_EQ(hud.at.x, 131);
    EXPECT_EQ(hud.at.y, 33);
    EXPECT_EQ(hud.font.face, "Verdana");
    EXPECT_TRUE(hud.font.bold);
    EXPECT_EQ(hud.colour.r, 255);
    EXPECT_EQ(hud.colour.b, 0);
    // The text is clipped to the view's left edge and width, not to the whole screen.
    EXPECT_EQ(hud.clip.x, 126);
    EXPECT_EQ(hud.clip.w, 379);

    // The stack passes the restore on to its scene view, which the events count once.
    stack.restoreViews();
    EXPECT_EQ(events.restored, 1);

    // Clicks inside the view reach it as the engine's mouse events; outside, nothing.
    InputEvent click;
    click.pos = {200, 150};
    // Left and right presses and releases at (200, 150), inside the view's rectangle, each become
    // one engine mouse event.
    for (auto [kind, button] : {std::pair{InputEvent::Kind::MouseDown, MouseButton::Left},
                                {InputEvent::Kind::MouseUp, MouseButton::Left},
                                {InputEvent::Kind::MouseDown, MouseButton::Right},
                                {InputEvent::Kind::MouseUp, MouseButton::Right}}) {
        click.kind = kind;
        click.button = button;
        stack.handleInput(click);
    }
    // (20, 20) lies left of x 126 and above y 28, outside the view, so this press must add nothing
    // to the recorded buttons.
    click.pos = {20, 20};
    click.kind = InputEvent::Kind::MouseDown;
    stack.handleInput(click);
    // Left arrives as button 1 and right as 2, presses positive and releases negative, in the
    // order they were sent.
    EXPECT_EQ(events.buttons, (std::vector<int>{1, -1, 2, -2}));
}

TEST_F(EngineSceneViewTest, APausedViewStandsStillUntilACallChangesItsScene) {
    // An empty result means the view keeps changing; a value stands for the still frame, so equal
    // values mean nothing new to draw.
    host.update(0);
    EXPECT_FALSE(host.stillPicture()) << "a running view moves on its own";

    engine.SetPaused(true);
    const std::optional<std::uint64_t> paused = host.stillPicture();
    ASSERT_TRUE(paused);
    float x = 0, y = 0, z = 0;
    engine.CameraGetPosition(x, y, z);
    engine.DrawText("HP: 40", 5, 5);
    host.update(500);
    EXPECT_EQ(host.stillPicture(), paused) << "reading the scene, overlay text and time change nothing";

    // Each of these changes what the paused view shows.
    const std::vector<std::function<void()>> changes = {
        [&] { engine.CameraSetPosition(1, 2, 3); },
        [&] { engine.SetFog(true, 0.01f, 0.5f, 0.5f, 0.5f); },
        [&] { engine.SetBackgroundColour(1, 0, 0, 0); },
        [&] { engine.AddLight(1, 0, 0, 0, 100, 1, 1, 1, false); },
        [&] { engine.Flash(500, 1, 0, 0); },
    };
    // Each change is compared with the signature taken just before it, so every entry must alter
    // the signature by itself.
    std::optional<std::uint64_t> before = host.stillPicture();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_NE(host.stillPicture(), before) << "change " << i;
        before = host.stillPicture();
    }

    // The overlay alone reaches the painter, as the frame's signature needs it.
    TextPainter painter;
    host.drawOverlay(painter);
    ASSERT_FALSE(painter.texts.empty());
    EXPECT_EQ(painter.texts.back().text, "HP: 40");

    engine.StopRendering();
    EXPECT_TRUE(host.stillPicture()) << "a view that draws nothing stands still";
}

}  // namespace
}  // namespace tv::ui
