/*
 * Checks the lobby text helpers: escaping typed text so it cannot form record separators, framing
 * a client record with an optional return address, and strict decimal parsing into 32-bit and
 * 16-bit values.
 */
#include <gtest/gtest.h>

#include "lobby/LobbyText.h"

namespace tv::lobby {
namespace {

struct EscapeCase {
    const char* typed;
    const char* sent;
};

TEST(EscapeLobbyText, TurnsSeparatorsAndQuotesHarmless) {
    // A slash after ':', '*' or '>' becomes a backslash, a double quote becomes two single quotes,
    // and '|', '[' and ']' each become a parenthesis.
    const EscapeCase cases[] = {
        {"a:/b", "a:\\b"},
        {"say \"hi\"", "say ''hi''"},
        {"|Private| x", "(Private( x"},
        {"*/end", "*\\end"},
        {"[tag]", "(tag)"},
        {">/x", ">\\x"},
        {"plain text", "plain text"},
        {"", ""},
        // Each step works on the previous result: the quote goes first, so a
        // quote next to a slash does not hide a separator.
        {"*\"/", "*''/"},
        {":/:/", ":\\:\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeLobbyText(c.typed), c.sent) << c.typed;
}

TEST(FrameClientRecord, ChatLineAndReturnAddress) {
    EXPECT_EQ(FrameClientRecord(13493993, 5, JoinFields({"17", "hi"}), nullptr), "*/13493993>/5:/17:/hi*/");
    ReturnAddress ra{4711, "10.0.0.5", 450};
    EXPECT_EQ(FrameClientRecord(1, 4, JoinFields({"Guests", "bob", "pw", "1.3"}), &ra),
              "*/1>/4:/Guests:/bob:/pw:/1.3>/4711<>10.0.0.5>/450*/");
    EXPECT_EQ(JoinFields({"one"}), "one");
}

// Only plain decimal passes: no '+', no blanks, no fraction, and values outside the type's range
// are refused rather than clamped.
TEST(ParseNumbers, AcceptOnlyPlainDecimalInRange) {
    EXPECT_EQ(ParseInt32("0"), 0);
    EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseInt32("2147483647"), INT32_MAX);
    for (const char* bad : {"", "-", "2147483648", "12a", " 1", "1 ", "+1", "1.5", "99999999999"})
        EXPECT_FALSE(ParseInt32(bad).has_value()) << bad;
    EXPECT_EQ(ParseInt16("-32768"), -32768);
    EXPECT_FALSE(ParseInt16("32768").has_value());
}

}  // namespace
}  // namespace tv::lobby
