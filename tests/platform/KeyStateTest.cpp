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
                          Case{0xA5, 18}, Case{0x10, 16}, Case{65, 65}, Case{96, 96}, Case{192, 192}}) {
        KeyState keys;
        keys.set(c.pressed, true);
        EXPECT_TRUE(keys.isDown(c.asked)) << c.pressed;
        keys.set(c.pressed, false);
        EXPECT_FALSE(keys.isDown(c.asked)) << c.pressed;
    }
}

TEST(KeyStateTest, ShiftStaysDownWhileEitherSideIsHeld) {
    KeyState keys;
    keys.set(0xA0, true);
    keys.set(0xA1, true);
    keys.set(0xA0, false);
    EXPECT_TRUE(keys.isDown(16));
    keys.set(0xA1, false);
    EXPECT_FALSE(keys.isDown(16));
}

TEST(KeyStateTest, CodesOutsideTheTableAreNeverDown) {
    KeyState keys;
    keys.set(300, true);
    keys.set(-1, true);
    EXPECT_FALSE(keys.isDown(300));
    EXPECT_FALSE(keys.isDown(-1));
    EXPECT_FALSE(keys.isDown(999)) << "mouse codes are the game's, not the keyboard's";
}

}  // namespace
}  // namespace tv
