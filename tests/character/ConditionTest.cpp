/*
 * Checks vartest against an item table whose record 150 holds 3: test 1 holds on equality, 2 when
 * the value is exceeded, and the other codes tried (0, 3, -7) when it is below; variables 201 and
 * -1, outside the table, never hold.
 */
#include <gtest/gtest.h>

#include "quest/Condition.h"

namespace tv {
namespace {

TEST(Condition, EqualsExceedsOrBelow) {
    ItemTable table{};
    table[150].value = 3;
    struct Case { Integer variable, test, value; bool holds; };
    const Case cases[] = {
        {150, 1, 3, true},  {150, 1, 2, false}, {150, 2, 2, true}, {150, 2, 3, false},
        {150, 0, 4, true},  {150, 3, 3, false}, {150, -7, 4, true}, {151, 1, 0, true},
        {201, 1, 0, false}, {-1, 3, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vartest(table, c.variable, c.test, c.value), c.holds)
            << c.variable << " " << c.test << " " << c.value;
    table[150].value = 2.5f;
    EXPECT_FALSE(vartest(table, 150, 1, 2));  // compared as a Single, not rounded
    EXPECT_TRUE(vartest(table, 150, 2, 2));
}

}  // namespace
}  // namespace tv
