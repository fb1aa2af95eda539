/*
 * Checks DispatchLobbyCommand, which turns one record, already split on ":/", into a single call
 * on a handler. It uses a table of records and the event text a RecordingHandler writes for each.
 * A record is dropped, returning false with no event, when it has too few fields for its command,
 * a number field that does not parse or is out of range, or a command the client does not know.
 * Extra fields are ignored, and long text is cut to kMaxTextArgument.
 */
#include <gtest/gtest.h>

#include "lobby/LobbyDispatch.h"
#include "lobby/LobbyText.h"
#include "LobbyTestDoubles.h"

namespace tv::lobby {
namespace {

// One table row; an empty event means the dispatch must return false and record nothing.
struct DispatchCase {
    const char* record;  // token, number, command, arguments..., client id
    const char* event;   // "" when the record must be dropped
};

// Leader flags take TRUE and -1 as true and false and 0 as false, while other words drop the
// record. 40000 fails as a user number and 70000 as a command.
TEST(DispatchLobbyCommand, EveryCommandWithItsArguments) {
    const DispatchCase cases[] = {
        {"t:/1:/1:/0:/7", "registration 0"},
        {"t:/1:/2:/0:/17:/99:/7", "login 0 17 99"},
        {"t:/1:/2:/5:/7", "login 5 0 0"},  // a failure needs no user number
        {"t:/1:/3:/3:/7", "found-guild 3"},
        {"t:/1:/4:/7", "rooms-cleared"},
        {"t:/1:/5:/Lobby:/7", "room Lobby"},
        {"t:/1:/7:/7", "users-cleared"},
        {"t:/1:/8:/ann:/12:/7", "user ann 12"},
        {"t:/1:/9:/7", "users-complete"},
        {"t:/1:/10:/|Private| bob:/hello:/7", "chat |Private| bob: hello"},
        {"t:/1:/12:/12:/Lobby:/7", "left 12 Lobby"},
        {"t:/1:/13:/5:/Swamp:/x:/1.2.3.4:/1:/ISDN:/main.qst:/pw:/Wolves:/ann:/7",
         "game 5 Swamp 1.2.3.4 1 ISDN main.qst pw Wolves ann"},
        {"t:/1:/14:/7", "games-cleared"},
        {"t:/1:/17:/5:/7", "withdrawn 5"},
        // Addresses travel without "http://": its ":/" would split the field.
        {"t:/1:/18:/127.0.0.1:8080/news.rtf:/3:/7", "download 127.0.0.1:8080/news.rtf 3"},
        {"t:/1:/21:/7", "board-cleared"},
        {"t:/1:/22:/ann:/2024-01-01:/hi all:/7", "board ann | 2024-01-01 | hi all"},
        {"t:/1:/24:/7", "members-cleared"},
        {"t:/1:/25:/ann:/3:/Leader:/Wolves:/7", "member ann 3 Leader Wolves"},
        {"t:/1:/29:/7", "expelled"},
        {"t:/1:/31:/2:/7", "join-guild 2"},
        {"t:/1:/40:/TRUE:/7", "leader true"},
        {"t:/1:/40:/false:/7", "leader false"},
        {"t:/1:/40:/0:/7", "leader false"},
        {"t:/1:/40:/-1:/7", "leader true"},
        // Extra arguments are ignored.
        {"t:/1:/5:/Lobby:/more:/7", "room Lobby"},
        // Too few fields for the command.
        {"t:/1:/5:/7", ""},
        {"t:/1:/8:/ann:/7", ""},
        {"t:/1:/2:/0:/17:/7", ""},
        {"t:/1:/13:/5:/Swamp:/x:/1.2.3.4:/1:/ISDN:/main.qst:/pw:/Wolves:/7", ""},
        {"t:/1:/7", ""},
        // Number fields that are not numbers.
        {"t:/1:/x:/7", ""},
        {"t:/1:/1:/ok:/7", ""},
        {"t:/1:/8:/ann:/twelve:/7", ""},
        {"t:/1:/2:/0:/40000:/1:/7", ""},  // not a 16-bit user number
        {"t:/1:/17:/5.5:/7", ""},
        {"t:/1:/18:/a:/kind:/7", ""},
        {"t:/1:/40:/maybe:/7", ""},
        // Commands the client does not know.
        {"t:/1:/6:/7", ""},
        {"t:/1:/99:/7", ""},
        {"t:/1:/70000:/7", ""},
    };
    for (const auto& c : cases) {
        // A fresh handler for each case keeps one row's events out of the next.
        tv::testing::RecordingHandler h;
        bool handled = DispatchLobbyCommand(SplitOn(c.record, ":/"), h);
        std::string expected = c.event;
        // The return value must be true exactly when an event is expected.
        EXPECT_EQ(handled, !expected.empty()) << c.record;
        EXPECT_EQ(h.events, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
            << c.record;
    }
}

TEST(DispatchLobbyCommand, LongTextIsCut) {
    tv::testing::RecordingHandler h;
    // A 5000-character room name, far over the cap.
    std::string record = "t:/1:/5:/" + std::string(5000, 'r') + ":/7";
    ASSERT_TRUE(DispatchLobbyCommand(SplitOn(record, ":/"), h));
    // The event holds "room " plus exactly kMaxTextArgument characters.
    EXPECT_EQ(h.events[0].size(), std::string("room ").size() + kMaxTextArgument);
}

}  // namespace
}  // namespace tv::lobby
