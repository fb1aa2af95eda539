/*
 * Checks the conversion between the UTF-8 text the lobby code uses and the single-byte
 * Windows-1252 text on the wire, both ways, and that LobbyConnection applies it to what it sends
 * and to what its handler receives.
 */
#include <gtest/gtest.h>

#include "LobbyTestDoubles.h"
#include "lobby/LobbyConnection.h"
#include "lobby/LobbyRequests.h"
#include "lobby/WireText.h"

namespace tv::lobby {
namespace {

// Bytes the code page leaves undefined and control bytes such as NUL, CR, LF, tab and delete each
// become one U+FFFD replacement character.
TEST(WireText, ReceivedTextBecomesUtf8WithControlsReplaced) {
    struct Case {
        std::string wire;
        std::string utf8;
    } cases[] = {
        {"plain", "plain"},
        {"Jos\xe9 \xe0 \xdf", "José à ß"},
        {"\x80 \x99 \x9f", "€ ™ Ÿ"},
        {std::string("a\0b", 3), "a\xEF\xBF\xBD" "b"},
        {"line\r\nbreak\t\x7f", "line\xEF\xBF\xBD\xEF\xBF\xBD" "break\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\x81\x8d", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // undefined in the code page
    };
    for (const auto& c : cases) EXPECT_EQ(WireToUtf8(c.wire), c.utf8) << c.wire;
}

// Each code point outside the code page becomes one question mark, and malformed bytes and an
// over-long sequence are replaced by question marks too.
TEST(WireText, SentTextBecomesWindows1252AndUnconvertibleIsReplaced) {
    struct Case {
        std::string utf8;
        std::string wire;
    } cases[] = {
        {"José à ß", "Jos\xe9 \xe0 \xdf"},
        {"€5 “hi”", "\x80" "5 \x93hi\x94"},
        {"日本", "??"},
        {"smile 😀!", "smile ?!"},
        {"bad \xff\xc3 end", "bad ?? end"},
        {"\xc0\xaf", "?"},  // an over-long "/" must not sneak through
        {"a\nb", "a?b"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToWire(c.utf8), c.wire) << c.utf8;
    // Everything the code page holds goes there and back unchanged.
    for (int b = 0x20; b < 0x100; ++b) {
        // Delete and the five bytes Windows-1252 leaves undefined come back from WireToUtf8 as
        // U+FFFD, so they cannot round-trip.
        if (b == 0x7f || b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d) continue;
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToWire(WireToUtf8(one)), one) << b;
    }
}

TEST(WireText, RequestsAndHandlersSpeakUtf8) {
    testing::FakeUdpSocket socket;
    testing::ManualClock clock;
    testing::RecordingHandler handler;
    LobbyConnection c(socket, clock, handler);
    c.bind(450);
    UdpAddress server{0x7f000001, 677};
    c.setServer(server);
    request::ChatLine(c, "Grüße: /\"€\"");
    // The outgoing chat line is in Windows-1252, and each double quote in it goes out as two
    // single quotes.
    EXPECT_EQ(socket.sent.back(), "*/13493993>/5:/0:/Gr\xfc\xdf" "e: /''\x80''*/");
    c.clientId = 7;
    c.handleDatagram("*/a:/1:/10:/Ren\xe9:/caf\xe9\r\nX:/7*/");
    EXPECT_EQ(handler.events.back(), "chat René: café\xEF\xBF\xBD\xEF\xBF\xBDX");
}

}  // namespace
}  // namespace tv::lobby
