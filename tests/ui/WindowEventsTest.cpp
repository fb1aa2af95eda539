// The window's translation of Irrlicht events into toolkit input (null driver: no display).
#include <gtest/gtest.h>

#include "ui/IrrlichtHeaders.h"
#include "ui/Window.h"

namespace tv::ui {
namespace {

irr::SEvent key(irr::EKEY_CODE code, bool down, wchar_t ch = 0) {
    irr::SEvent e{};
    e.EventType = irr::EET_KEY_INPUT_EVENT;
    e.KeyInput.Key = code;
    e.KeyInput.PressedDown = down;
    e.KeyInput.Char = ch;
    return e;
}

TEST(WindowEvents, MouseAndKeysBecomeToolkitInputAndWindowKeysStayWithTheWindow) {
    WindowOptions options;
    options.nullDriver = true;
    Window window(options);

    irr::SEvent m{};
    m.EventType = irr::EET_MOUSE_INPUT_EVENT;
    m.MouseInput.Event = irr::EMIE_LMOUSE_PRESSED_DOWN;
    m.MouseInput.X = 466;
    m.MouseInput.Y = 416;
    window.device()->postEventFromUser(m);
    m.MouseInput.Event = irr::EMIE_RMOUSE_LEFT_UP;
    window.device()->postEventFromUser(m);
    window.device()->postEventFromUser(key(irr::KEY_KEY_A, true, L'a'));
    // Alt+Enter and F12 are the window's own.
    window.device()->postEventFromUser(key(irr::KEY_LMENU, true));
    window.device()->postEventFromUser(key(irr::KEY_RETURN, true));
    window.device()->postEventFromUser(key(irr::KEY_LMENU, false));
    window.device()->postEventFromUser(key(irr::KEY_F12, true));
    window.device()->postEventFromUser(key(irr::KEY_RETURN, true, L'\r'));

    std::vector<InputEvent> events;
    for (InputEvent e; window.nextInput(e);) events.push_back(e);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(events[0].pos.x, 466);
    EXPECT_EQ(events[0].pos.y, 416);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::MouseUp);
    EXPECT_EQ(events[1].button, MouseButton::Right);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(events[2].key, 65);  // Windows virtual-key code of A
    EXPECT_EQ(events[2].ch, U'a');
    EXPECT_EQ(events[3].key, static_cast<int>(irr::KEY_LMENU));
    EXPECT_EQ(events[4].kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(events[5].key, 13);  // a plain Enter still reaches the screens
    EXPECT_EQ(window.lastScreenshot(), "");  // the null driver draws nothing to save
}

}  // namespace
}  // namespace tv::ui
