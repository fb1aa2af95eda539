/*
 * Tests of the record of held keys and mouse buttons. Left and right Shift, Control and Alt are
 * folded into the plain codes, and keypad digits that come as navigation keys carrying a digit are
 * stored under the pad's own codes. Each key going down is counted once, however often it repeats,
 * and codes outside the key table are ignored. Input events hold keys and buttons until they are
 * released, and releaseAll drops them all at once.
 */
#include "ui/HeldInput.h"

#include <gtest/gtest.h>

namespace tv::ui {
namespace {

// Each case presses and then releases one code on a fresh record; the plain Shift code 0x10 and
// ordinary keys such as 65 and 192 answer for themselves.
TEST(HeldInputTest, SidedModifiersHoldThePlainCodesBindingsName) {
    struct Case {
        int pressed, asked;
    };
    // Left/right Shift, Control and Alt (0xA0..0xA5) answer for 16, 17, 18.
    for (const Case& c : {Case{0xA0, 16}, Case{0xA1, 16}, Case{0xA2, 17}, Case{0xA3, 17}, Case{0xA4, 18},
                          Case{0xA5, 18}, Case{0x10, 16}, Case{65, 65}, Case{192, 192}}) {
        HeldInput keys;
        keys.setKey(c.pressed, 0, true);
        EXPECT_TRUE(keys.isKeyDown(c.asked)) << c.pressed;
        keys.setKey(c.pressed, 0, false);
        EXPECT_FALSE(keys.isKeyDown(c.asked)) << c.pressed;
    }
}

// Shift counts as held until both sides are up, so releasing the left side alone leaves it down.
TEST(HeldInputTest, ShiftStaysDownWhileEitherSideIsHeld) {
    HeldInput keys;
    keys.setKey(0xA0, 0, true);
    keys.setKey(0xA1, 0, true);
    keys.setKey(0xA0, 0, false);
    EXPECT_TRUE(keys.isKeyDown(16));
    keys.setKey(0xA1, 0, false);
    EXPECT_FALSE(keys.isKeyDown(16));
}

TEST(HeldInputTest, PadDigitsThatArriveAsNavigationKeysAreThePadsCodes) {
    // What X11 gives for the pad's 1, 8 and point with Num Lock on: End, Up and Delete
    // with the digit as the character.
    struct Case {
        int key;
        char32_t character;
        int asked, notAsked;
    };
    // The pad code is chosen from the character that came with the press, and the navigation code
    // (35, 38, 46) stays up.
    for (const Case& c : {Case{0x23, U'1', 97, 35}, Case{0x26, U'8', 104, 38}, Case{0x2E, U'.', 110, 46}}) {
        HeldInput keys;
        keys.setKey(c.key, c.character, true);
        EXPECT_TRUE(keys.isKeyDown(c.asked)) << c.asked;
        EXPECT_FALSE(keys.isKeyDown(c.notAsked)) << c.asked;
        keys.setKey(c.key, 0, false);  // the release need not carry the character
        EXPECT_FALSE(keys.isKeyDown(c.asked)) << c.asked;
    }
    HeldInput keys;
    keys.setKey(0x26, 0, true);  // the arrow itself stays the arrow
    EXPECT_TRUE(keys.isKeyDown(38));
}

// An auto-repeated press while the key is still held adds nothing; each separate going-down adds
// one, even if nobody asked in between.
TEST(HeldInputTest, PressesCountEachKeyGoingDownOnceWhateverItsRepeatsOrSide) {
    HeldInput keys;
    keys.setKey(32, 0, true);
    keys.setKey(32, 0, true);  // the window's auto-repeat
    EXPECT_EQ(keys.pressCount(32), 1u);
    keys.setKey(32, 0, false);
    keys.setKey(32, 0, true);
    keys.setKey(32, 0, false);
    EXPECT_EQ(keys.pressCount(32), 2u) << "a tap released before anyone looked still counts";
    keys.setKey(0xA0, 0, true);
    keys.setKey(0xA1, 0, true);
    EXPECT_EQ(keys.pressCount(16), 2u) << "either Shift presses Shift";
    keys.setKey(0x23, U'1', true);
    EXPECT_EQ(keys.pressCount(97), 1u) << "the pad's 1, not End";
    EXPECT_EQ(keys.pressCount(35), 0u);
    EXPECT_EQ(keys.pressCount(999), 0u);
}

// Codes 300 and -1 fall outside the table and are dropped; 999 is never a key.
TEST(HeldInputTest, CodesOutsideTheTableAreNeverDown) {
    HeldInput keys;
    keys.setKey(300, 0, true);
    keys.setKey(-1, 0, true);
    EXPECT_FALSE(keys.isKeyDown(300));
    EXPECT_FALSE(keys.isKeyDown(-1));
    EXPECT_FALSE(keys.isKeyDown(999)) << "mouse codes are the game's, not the keyboard's";
}

TEST(HeldInputTest, EventsHoldKeysAndButtonsUntilReleasedOrTheWindowLosesTheKeyboard) {
    HeldInput held;
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = 65;
    held.update(e);
    e.kind = InputEvent::Kind::MouseDown;
    e.button = MouseButton::Right;
    held.update(e);
    e.kind = InputEvent::Kind::MouseMove;  // changes nothing
    held.update(e);
    EXPECT_TRUE(held.isKeyDown(65));
    EXPECT_TRUE(held.isButtonDown(MouseButton::Right));
    EXPECT_FALSE(held.isButtonDown(MouseButton::Left));
    // The event still names the right button, so this release frees it; releaseAll then clears the
    // key and the button pressed again.
    e.kind = InputEvent::Kind::MouseUp;
    held.update(e);
    EXPECT_FALSE(held.isButtonDown(MouseButton::Right));
    e.kind = InputEvent::Kind::MouseDown;
    held.update(e);
    held.releaseAll();
    EXPECT_FALSE(held.isKeyDown(65));
    EXPECT_FALSE(held.isButtonDown(MouseButton::Right));
}

}  // namespace
}  // namespace tv::ui
