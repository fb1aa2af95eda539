#include <gtest/gtest.h>

#include "lobby/SeenMessageTable.h"

namespace tv::lobby {
namespace {

TEST(SeenMessageTable, EntriesAreFreedOnlyByALaterScan) {
    SeenMessageTable t;
    t.RememberMessage(5, 0);
    EXPECT_TRUE(t.IsMessageSeen(5));
    EXPECT_FALSE(t.IsMessageSeen(6));
    // 61 ticks later the entry is old but still live: nothing has scanned it.
    EXPECT_TRUE(t.IsMessageSeen(5));
    // Remembering another number at tick 61 frees it and takes its place.
    t.RememberMessage(6, 61);
    EXPECT_FALSE(t.IsMessageSeen(5));
    EXPECT_TRUE(t.IsMessageSeen(6));
    EXPECT_EQ(t.size(), 1u);
}

TEST(SeenMessageTable, SixtyTicksExactlyIsStillFresh) {
    SeenMessageTable t;
    t.RememberMessage(5, 0);
    t.RememberMessage(6, 60);
    EXPECT_TRUE(t.IsMessageSeen(5));
    EXPECT_TRUE(t.IsMessageSeen(6));
    EXPECT_EQ(t.size(), 2u);
}

TEST(SeenMessageTable, GrowsByOneAndTakesTheFirstFreeEntry) {
    SeenMessageTable t;
    for (int n = 1; n <= 3; ++n) t.RememberMessage(n, 10);
    EXPECT_EQ(t.size(), 3u);
    // At tick 80 the first scan step frees entry 1 and stops there.
    t.RememberMessage(4, 80);
    EXPECT_FALSE(t.IsMessageSeen(1));
    EXPECT_TRUE(t.IsMessageSeen(2));
    EXPECT_TRUE(t.IsMessageSeen(4));
    EXPECT_EQ(t.size(), 3u);
    t.Reset();
    EXPECT_EQ(t.size(), 1u);
    EXPECT_FALSE(t.IsMessageSeen(4));
}

TEST(SeenMessageTable, AFloodOfNewNumbersStaysBounded) {
    SeenMessageTable t;
    for (int n = 0; n < 10000; ++n) t.RememberMessage(n, 0);
    EXPECT_EQ(t.size(), SeenMessageTable::kMaxEntries);
    EXPECT_TRUE(t.IsMessageSeen(9999));
}

TEST(SeenMessageTable, WrappingTicksDoNotOverflow) {
    SeenMessageTable t;
    t.RememberMessage(1, INT32_MAX);
    t.RememberMessage(2, INT32_MIN);  // a huge negative difference: not stale
    EXPECT_TRUE(t.IsMessageSeen(1));
}

}  // namespace
}  // namespace tv::lobby
