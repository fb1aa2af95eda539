/*
 * Checks FormatSingle, NumberText and PlainNumberText on a table of floats. FormatSingle gives the
 * shortest text with no zero before the point and switches to E notation at 1E+07 and below .0001.
 * NumberText is the same text with a space before values that are not negative. PlainNumberText
 * has no space.
 */
#include <gtest/gtest.h>

#include "common/NumberFormat.h"

namespace tv {
namespace {

TEST(NumberFormat, ShortestTextWithoutLeadingZero) {
    struct Case { float value; const char* single; const char* caption; };
    const Case cases[] = {
        {0.0f, "0", " 0"},       {3.0f, "3", " 3"},           {2.5f, "2.5", " 2.5"},
        {0.5f, ".5", " .5"},     {-0.25f, "-.25", "-.25"},    {40.0f, "40", " 40"},
        {-3.0f, "-3", "-3"},     {0.1f, ".1", " .1"},         {1234567.0f, "1234567", " 1234567"},
        {1e7f, "1E+07", " 1E+07"}, {1e20f, "1E+20", " 1E+20"}, {0.0001f, ".0001", " .0001"},
        {0.00001f, "1E-05", " 1E-05"}, {-1.5e-7f, "-1.5E-07", "-1.5E-07"}, {12345678.0f, "1.2345678E+07", " 1.2345678E+07"},
    };
    // Each value is checked in both forms. Negative values read the same in both, since the sign
    // takes the space's place.
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSingle(c.value), c.single);
        EXPECT_EQ(NumberText(c.value), c.caption);
    }
    EXPECT_EQ("HP:" + NumberText(40), "HP: 40");
    EXPECT_EQ(PlainNumberText(45) + ".tpl", "45.tpl");
}

}  // namespace
}  // namespace tv
