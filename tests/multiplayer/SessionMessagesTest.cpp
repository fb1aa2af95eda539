// The session messages' byte layout: every type survives a round trip, fixed encodings stay
// byte for byte, and every malformed input is refused with its reason.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "multiplayer/SessionMessages.h"

namespace tv::session_msg {
namespace {

// Le32 writes the low byte first: 0x01020304 becomes the bytes 04 03 02 01. The type word and
// every single in the encodings are laid out this way.
std::string Le32(std::uint32_t v) {
    std::string s;
    for (int shift = 0; shift < 32; shift += 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}
// The Long is converted to unsigned, so a negative type such as -2 becomes its two's-complement
// bytes FE FF FF FF. This is how the negative-type case is built.
std::string Type(Long type) { return Le32(static_cast<std::uint32_t>(type)); }
// bit_cast keeps the single's bit pattern unchanged, so NaN, infinity and -0.0 can be written
// exactly, which a numeric conversion could not do.
std::string F(float v) { return Le32(std::bit_cast<std::uint32_t>(v)); }
// The length prefix is one byte made from s.size(), so this holds only for strings up to 255
// bytes. For example, Str("a\nb") gives 03 'a' 0A 'b'.
std::string Str(const std::string& s) { return static_cast<char>(s.size()) + s; }

// The whole file is read in binary mode so no byte is altered. A missing file yields an empty
// string, which the round-trip test asserts against. The name is appended directly to
// TV_MESSAGE_FIXTURES, so that prefix must end with a separator.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TV_MESSAGE_FIXTURES) + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One message of each type and its encoding, written by hand beside the tests.
struct Sample {
    Message message;
    const char* fixture;
};
// Types 2 to 14 appear once each. The chat text includes multi-byte UTF-8 characters. The
// quest-check hash is 255 bytes, the largest count a one-byte length prefix can carry.
std::vector<Sample> OneOfEachType() {
    return {{Position{1.5f, -2.25f, 300.0f, 359.5f}, "type02-position.msg"},
            {Chat{"Hello, \u00fcn\u00efcode \u2713"}, "type03-chat.msg"},
            {GiveItem{200.0f}, "type04-give-item.msg"},
            {EnterLevel{"levels/forest.lvl"}, "type05-enter-level.msg"},
            {PlayerInfo{"wizard.md2", "Ayla"}, "type06-player-info.msg"},
            {PlayerInfoReply{"knight.md2", "Brannoc", "levels/keep.lvl"}, "type07-player-info-reply.msg"},
            {GiveJades{32767.0f}, "type08-give-jades.msg"},
            {QuestMismatch{"main.qst", "9f86d081884c7d65"}, "type09-quest-mismatch.msg"},
            {QuestCheck{"main.qst", std::string(255, 'h')}, "type10-quest-check.msg"},
            {LeftGame{}, "type11-left-game.msg"},
            {Killed{}, "type12-killed.msg"},
            {Joined{}, "type13-joined.msg"},
            {CompletedQuest{}, "type14-completed-quest.msg"}};
}

// For each sample, four checks run: the fixture starts with the type word, Encode matches the
// fixture exactly, and Decode of the fixture gives back an equal message. The fourth check is
// delivery: only type 2 is unguaranteed and the rest are guaranteed. The final set comparison
// catches a type that is missing or sampled twice.
TEST(SessionMessages, EveryTypeIsWrittenByteForByteAndReadBack) {
    std::set<Long> types;
    for (const auto& [m, fixture] : OneOfEachType()) {
        const Long type = TypeOf(m);
        types.insert(type);
        const std::string expected = Fixture(fixture);
        ASSERT_FALSE(expected.empty()) << fixture;
        EXPECT_EQ(expected.substr(0, 4), Type(type)) << fixture;
        EXPECT_EQ(Encode(m), expected) << fixture;
        std::string problem;
        const auto back = Decode(expected, &problem);
        ASSERT_TRUE(back) << fixture << ": " << problem;
        EXPECT_EQ(*back, m) << fixture;
        EXPECT_EQ(DeliveryOf(m), type == 2 ? PeerDelivery::Unguaranteed : PeerDelivery::Guaranteed);
    }
    EXPECT_EQ(types, (std::set<Long>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// The explicit length of 20 is needed because the literal holds NUL bytes, which would otherwise
// end the string early. The 20 bytes are the 4-byte type word followed by four 4-byte singles.
TEST(SessionMessages, SinglesAreLittleEndianIeee) {
    EXPECT_EQ(Encode(Position{1.0f, -2.5f, 0.0f, 90.0f}),
              std::string("\x02\0\0\0" "\0\0\x80\x3f" "\0\0\x20\xc0" "\0\0\0\0" "\0\0\xb4\x42", 20));
}

// 150 copies of the two-byte é make 300 bytes. The decoded text must be the first 254 bytes, that
// is 127 whole characters, so the cut never splits a character's two bytes.
TEST(SessionMessages, TextLongerThanTheLimitIsCutAtACharacterBoundary) {
    std::string eAcute150;
    for (int k = 0; k < 150; ++k) eAcute150 += "\xc3\xa9";  // 300 bytes
    const auto back = Decode(Encode(Chat{eAcute150}));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<Chat>(*back).text, eAcute150.substr(0, 254));
}

TEST(SessionMessages, WholePartsAtTheEdgesOfTheirRangesAreAccepted) {
    for (float index : {0.0f, -0.0f, 0.99f, 200.99f}) EXPECT_TRUE(Decode(Type(4) + F(index))) << index;
    for (float jades : {0.0f, 32767.9f}) EXPECT_TRUE(Decode(Type(8) + F(jades))) << jades;
}

// Each case must be refused, and the reason is compared as a whole string, so any change to a
// message's wording breaks this test.
TEST(SessionMessages, MalformedInputsAreRefusedWithTheirReason) {
    // This is a well-formed 20-byte type-2 message that the length cases cut or extend.
    const std::string position = Type(2) + F(1) + F(2) + F(3) + F(4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // In the 773-byte case, 4 type bytes plus 769 exceed the limit. In the 19-byte position, the
    // fourth single, the heading, is incomplete. A length byte of 5 followed by only three bytes
    // ends inside the text. Each UTF-8 and control-character reason names the field it was found
    // in.
    const Case cases[] = {
        {"empty", "", "a message of 0 bytes has no type"},
        {"part of a type", std::string("\x02\0\0", 3), "a message of 3 bytes has no type"},
        {"longer than any message", Type(3) + std::string(769, 'a'), "a message of 773 bytes is too long"},
        {"type 1", Type(1), "unknown message type 1"},
        {"type 15", Type(15), "unknown message type 15"},
        {"negative type", Type(-2), "unknown message type -2"},
        {"a position short by a byte", position.substr(0, 19), "message 2: ends inside the heading"},
        {"a position with a byte too many", position + "x", "message 2 has 1 bytes too many"},
        {"a value after an empty type", Type(11) + F(0), "message 11 has 4 bytes too many"},
        {"x not a number", Type(2) + F(nan) + F(0) + F(0) + F(0), "message 2: x is not a finite number"},
        {"heading infinite", Type(2) + F(0) + F(0) + F(0) + F(-inf), "message 2: the heading is not a finite number"},
        {"item index 201", Type(4) + F(201), "message 4: the item index is not in 0 to 200"},
        {"item index below 0", Type(4) + F(-0.5f), "message 4: the item index is not in 0 to 200"},
        {"item index infinite", Type(4) + F(inf), "message 4: the item index is not a finite number"},
        {"jades 32768", Type(8) + F(32768), "message 8: the jade count is not in 0 to 32767"},
        {"jades negative", Type(8) + F(-1), "message 8: the jade count is not in 0 to 32767"},
        {"no string", Type(3), "message 3: ends before the text"},
        {"string past the end", Type(3) + "\x05" + "abc", "message 3: ends inside the text"},
        {"second string missing", Type(6) + Str("m.md2"), "message 6: ends before the character name"},
        {"line feed", Type(3) + Str("a\nb"), "message 3: the text holds a control character"},
        {"NUL", Type(5) + Str(std::string("a\0b", 3)), "message 5: the scene file holds a control character"},
        {"DEL", Type(3) + Str("\x7f"), "message 3: the text holds a control character"},
        {"C1 control", Type(3) + Str("\xc2\x85"), "message 3: the text holds a control character"},
        {"lone continuation", Type(3) + Str("\x80"), "message 3: the text is not UTF-8"},
        {"overlong slash", Type(3) + Str("\xc0\xaf"), "message 3: the text is not UTF-8"},
        {"surrogate", Type(3) + Str("\xed\xa0\x80"), "message 3: the text is not UTF-8"},
        {"cut sequence", Type(3) + Str("\xe2\x82"), "message 3: the text is not UTF-8"},
        {"beyond U+10FFFF", Type(3) + Str("\xf4\x90\x80\x80"), "message 3: the text is not UTF-8"},
        {"Latin-1 byte", Type(10) + Str("qu\xeat.qst") + Str("h"), "message 10: the quest file is not UTF-8"},
    };
    // problem starts empty on every case, so the comparison shows exactly what Decode wrote there.
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(Decode(c.bytes, &problem)) << c.name;
        EXPECT_EQ(problem, c.reason) << c.name;
    }
}

}  // namespace
}  // namespace tv::session_msg
