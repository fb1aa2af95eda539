#include "platform/irrlicht/KeyState.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(KeyStateTest, SidedModifiersHoldThePlainCodesBindingsName) {
    struct Case {
        int pressed, asked;
    };
    // Left/right Shift, Control and Alt (0xA0..0xA5) answer for 16, 17, 18.
    for (const Case& c : {Case{0xA0, 16}, Case{0xA1, 16}, Case{0xA2, 17}, Case{0xA3, 17}, Case{0xA4, 18},
                          Case{0xA5, 18}, Case{0x10, 16}, Case{65, 65}, Case{192, 192}}) {
        KeyState keys;
        keys.set(c.pressed, 0, true);
        EXPECT_TRUE(keys.isDown(c.asked)) << c.pressed;
        keys.set(c.pressed, 0, false);
        EXPECT_FALSE(keys.isDown(c.asked)) << c.pressed;
    }
}

TEST(KeyStateTest, ShiftStaysDownWhileEitherSideIsHeld) {
    KeyState keys;
    keys.set(0xA0, 0, true);
    keys.set(0xA1, 0, true);
    keys.set(0xA0, 0, false);
    EXPECT_TRUE(keys.isDown(16));
    keys.set(0xA1, 0, false);
    EXPECT_FALSE(keys.isDown(16));
}

TEST(KeyStateTest, PadDigitsThatArriveAsNavigationKeysAreThePadsCodes) {
    // What X11 gives for the pad's 1, 8 and point with Num Lock on: End, Up and Delete
    // with the digit as the character.
    struct Case {
        int key;
        wchar_t character;
        int asked, notAsked;
    };
    for (const Case& c : {Case{0x23, L'1', 97, 35}, Case{0x26, L'8', 104, 38}, Case{0x2E, L'.', 110, 46}}) {
        KeyState keys;
        keys.set(c.key, c.character, true);
        EXPECT_TRUE(keys.isDown(c.asked)) << c.asked;
        EXPECT_FALSE(keys.isDown(c.notAsked)) << c.asked;
        keys.set(c.key, 0, false);  // the release need not carry the character
        EXPECT_FALSE(keys.isDown(c.asked)) << c.asked;
    }
    KeyState keys;
    keys.set(0x26, 0, true);  // the arrow itself stays the arrow
    EXPECT_TRUE(keys.isDown(38));
}

TEST(KeyStateTest, CodesOutsideTheTableAreNeverDown) {
    KeyState keys;
    keys.set(300, 0, true);
    keys.set(-1, 0, true);
    EXPECT_FALSE(keys.isDown(300));
    EXPECT_FALSE(keys.isDown(-1));
    EXPECT_FALSE(keys.isDown(999)) << "mouse codes are the game's, not the keyboard's";
    keys.set(65, 0, true);
    keys.releaseAll();
    EXPECT_FALSE(keys.isDown(65));
}

}  // namespace
}  // namespace tv
