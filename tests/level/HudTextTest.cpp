/*
 * Checks the value-in, value-out helpers behind the level's timing and on-screen text, each as a
 * table of inputs and expected results. TakeTicks turns frame time into game ticks and keeps a
 * remainder in the accumulator passed in, FrameTimeHundredths measures across a wrapping tick
 * counter, and the HP, MP and recharge bars are given widths in twips. The captions, overlay
 * figures and message-box text are built from the character's records with the number-text spacing
 * shown in the expectations.
 */
#include <gtest/gtest.h>

#include "level/HudText.h"
#include "level/TickAccounting.h"

namespace tv {
namespace {

// The accumulator before, the frame time added, the ticks expected and the accumulator left after.
struct TickCase {
    Single accumulator, frameTime;
    int ticks;
    Single kept;
};

class TickAccountingTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickAccountingTest, TurnsFrameTimeIntoTicks) {
    const TickCase c = GetParam();
    Single accumulator = c.accumulator;
    EXPECT_EQ(TakeTicks(accumulator, c.frameTime), c.ticks);
    EXPECT_FLOAT_EQ(accumulator, c.kept);
}

// 1e7 would give far more ticks than allowed, so the count is capped at MAX_TICKS_PER_FRAME and
// nothing is kept.
INSTANTIATE_TEST_SUITE_P(Frames, TickAccountingTest,
                         ::testing::Values(TickCase{0, 12, 2, 2},      // two ticks, 2 kept
                                           TickCase{0, 5, 0, 5},       // exactly 5 does not exceed 5
                                           TickCase{5, 0.5f, 1, 1},    // 5.5 rounds to 6
                                           TickCase{3, 4, 1, 2},
                                           TickCase{0, 2.5f, 0, 2.5f},
                                           TickCase{0, 7.5f, 1, 3},    // 7.5 rounds to 8
                                           TickCase{0, 12.5f, 2, 2},   // 12.5 rounds to the even 12
                                           TickCase{0, 9.6f, 1, 0},
                                           TickCase{0, 1e7f, MAX_TICKS_PER_FRAME, 0}));

// 1120 less 1000 is 120, giving 12, a tenth; 0xFFFFFFF6 lies 10 below the wrap, so reaching 5
// spans 15 and gives 1.5.
TEST(FrameTime, CountsAcrossTheTickCountWrapping) {
    EXPECT_FLOAT_EQ(FrameTimeHundredths(1120, 1000), 12);
    EXPECT_FLOAT_EQ(FrameTimeHundredths(5, static_cast<Long>(0xFFFFFFF6u)), 1.5f);
}

struct BarCase {
    Single value, maximum;
    int twips;
};

class HpMpBarTest : public ::testing::TestWithParam<BarCase> {};

// The full bar is 2940 twips: 20 of 40 gives half, 1470, and 1 of 3 a third, 980; a value below 0
// or a maximum of 0 gives 0, and a value past the maximum stays at full width.
TEST_P(HpMpBarTest, WidthInTwips) {
    EXPECT_EQ(HpMpBarTwips(GetParam().value, GetParam().maximum), GetParam().twips);
}

INSTANTIATE_TEST_SUITE_P(Values, HpMpBarTest,
                         ::testing::Values(BarCase{40, 40, 2940}, BarCase{20, 40, 1470}, BarCase{1, 3, 980},
                                           BarCase{0, 40, 0}, BarCase{0, 0, 0}, BarCase{5, 0, 0},
                                           BarCase{-3, 40, 0}, BarCase{50, 40, 2940}));

struct RechargeCase {
    Integer charge, delay;
    int twips;
};

class RechargeBarTest : public ::testing::TestWithParam<RechargeCase> {};

// The full bar is 2415 twips; 5 of 10 gives 1207, half with the fraction dropped, and a zero delay
// always gives full width.
TEST_P(RechargeBarTest, WidthInTwips) {
    EXPECT_EQ(RechargeBarTwips(GetParam().charge, GetParam().delay), GetParam().twips);
}

INSTANTIATE_TEST_SUITE_P(Values, RechargeBarTest,
                         ::testing::Values(RechargeCase{10, 10, 2415}, RechargeCase{5, 10, 1207},
                                           RechargeCase{1, 3, 805}, RechargeCase{0, 10, 0},
                                           RechargeCase{0, 0, 2415},  // no weapon: always ready
                                           RechargeCase{30, 0, 2415}));

// A non-negative number is written with a leading space and a negative one has its minus in that
// place, as in 'Physical Power:-1'; value and maximum are split by a backslash.
TEST(StatisticsLabels, CaptionsUseTheNumberText) {
    CharacterState c;
    c.characterName = "Wren";
    auto& t = c.items;
    t[REC_HP].value = 40, t[REC_MAX_HP].value = 45;
    t[REC_MP].value = 2.5f, t[REC_MAX_MP].value = 10;
    t[REC_JADES].value = 0, t[REC_MAX_JADES].value = 300;
    t[REC_XP].value = 12, t[REC_NEXT_XP].value = 1000;
    t[REC_LEVEL].value = 1, t[REC_SPELL_LEVEL].value = 2, t[REC_POWER].value = -1;
    t[SLOT_WEAPON].value = 40;
    t[40].name = "Short Sword";
    const StatisticsLabels l = MakeStatisticsLabels(c);
    EXPECT_EQ(l.name, "Wren's Stats:");
    EXPECT_EQ(l.hp, "HP: 40 \\ 45");
    EXPECT_EQ(l.mp, "MP: 2.5 \\ 10");
    EXPECT_EQ(l.weapon, "W: Short Sword");
    EXPECT_EQ(l.jades, "J: 0 \\ 300");
    EXPECT_EQ(l.experience, "XP: 12 \\ 1000");
    EXPECT_EQ(l.level, "Level: 1");
    EXPECT_EQ(l.magicLevel, "Magic Level: 2");
    EXPECT_EQ(l.power, "Physical Power:-1");
}

// A weapon index of 999 lies past the item table, so the caption falls back to the ITEM_NONE
// record's name.
TEST(StatisticsLabels, WeaponBeyondTheTableNamesTheEmptyChoice) {
    CharacterState c;
    c.items[ITEM_NONE].name = "None";
    c.items[SLOT_WEAPON].value = 999;
    EXPECT_EQ(MakeStatisticsLabels(c).weapon, "W: None");
}

// Only the value takes the number-text space; the maximum is written plain.
TEST(OverlayFigure, ValueInNumberTextAndMaximumPlain) {
    EXPECT_EQ(OverlayFigure("HP:", 40, 45), "HP: 40/45");
    EXPECT_EQ(OverlayFigure("MP:", -2, 10), "MP:-2/10");
}

// Each message is preceded by CR LF, so the text opens with a line break rather than ending with
// one.
TEST(MessageBox, EachMessageFollowsALineBreak) {
    EXPECT_EQ(MessageBoxText({"Gob missed!", "You dealt 3 damage to Gob!"}),
              "\r\nGob missed!\r\nYou dealt 3 damage to Gob!");
}

}  // namespace
}  // namespace tv
