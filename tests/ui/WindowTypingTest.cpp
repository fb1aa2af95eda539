// Characters typed on the keyboard reach a text box as typed: the window passes the
// character of each key press on unchanged, spaces and letters outside ASCII included.
// Irrlicht's X11 device reads the character as Latin-1 (the program keeps the "C" locale),
// so these are the characters a player types into names and chat lines.
#include <gtest/gtest.h>

#include <string>

#include "ui/IrrlichtHeaders.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

namespace tv::ui {
namespace {

void press(Window& window, irr::EKEY_CODE code, wchar_t ch) {
    irr::SEvent e{};
    e.EventType = irr::EET_KEY_INPUT_EVENT;
    e.KeyInput.Key = code;
    e.KeyInput.Char = ch;
    e.KeyInput.PressedDown = true;
    window.device()->postEventFromUser(e);
    e.KeyInput.PressedDown = false;
    e.KeyInput.Char = 0;
    window.device()->postEventFromUser(e);
}

TEST(WindowTyping, SpacesAndAccentedLettersReachTheTextBox) {
    WindowOptions options;
    options.nullDriver = true;
    Window window(options);
    // Only Backspace and Enter edit by key code; every other key types its character.
    for (wchar_t c : std::wstring(L"hello bob Gr\u00fc\u00dfe"))
        press(window, c == L' ' ? irr::KEY_SPACE : irr::KEY_KEY_G, c);

    TextBox box("name", {0, 0, 200, 20});
    for (InputEvent e; window.nextInput(e);)
        if (e.kind == InputEvent::Kind::KeyDown) box.keyDown(e);
    EXPECT_EQ(box.text, "hello bob Gr\u00fc\u00dfe");
}

}  // namespace
}  // namespace tv::ui
