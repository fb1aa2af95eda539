/*
 * Checks one server record and turns it into a single LobbyHandler call. Field 2 is parsed as the
 * command, and NeededArguments gives the least number of arguments it needs. Arguments then reads
 * them as a view starting at field 3. Numbers go through ParseInt32 or ParseInt16, and text is cut
 * to kMaxTextArgument bytes and converted with WireToUtf8. An unknown command, too few arguments
 * or a number field that does not parse ends the call with false, so true means a handler ran.
 */
#include "lobby/LobbyDispatch.h"

#include <cctype>

#include "lobby/LobbyProtocol.h"
#include "lobby/LobbyText.h"
#include "lobby/WireText.h"

namespace tv::lobby {

namespace {

// The fields of one record between the command and the client id.
class Arguments {
public:
    explicit Arguments(const std::vector<std::string_view>& fields) : fields_(fields) {}
    // Fields 0 to 2 and the final client id are not arguments: a 7-field record has 3 arguments,
    // at fields 3 to 5. DispatchLobbyCommand checks for at least 4 fields first, so this
    // subtraction cannot wrap.
    std::size_t count() const { return fields_.size() - 4; }
    // The cut is made on wire bytes before conversion: a 2000-byte field keeps its first 1024
    // bytes, and the UTF-8 result may be longer than that.
    std::string text(std::size_t i) const {
        // Cut on the wire's single-byte characters, then turned into UTF-8.
        return WireToUtf8(fields_[3 + i].substr(0, kMaxTextArgument));
    }
    // Gives an empty optional when the field is not a number that fits, which makes callers drop
    // the record.
    std::optional<std::int32_t> int32(std::size_t i) const { return ParseInt32(fields_[3 + i]); }
    std::optional<std::int16_t> int16(std::size_t i) const { return ParseInt16(fields_[3 + i]); }

private:
    // A reference to the caller's vector, so an Arguments must not outlive the fields it was built
    // from.
    const std::vector<std::string_view>& fields_;
};

// "True"/"False" in any letter case, or a number (true when not 0).
std::optional<bool> ParseBooleanText(std::string_view text) {
    std::string lower;
    // Passing each byte through unsigned char keeps tolower defined for bytes above 127.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    // "1" and "-3" give true, "0" gives false, and text such as "yes" gives no value.
    if (auto n = ParseInt32(text)) return *n != 0;
    return std::nullopt;
}

// How many arguments each command needs; -1 for commands the client ignores.
int NeededArguments(std::int16_t command) {
    // The counts are minimums: extra arguments are ignored. A game (command 13) needs 10, which
    // are read as arguments 0 to 9.
    switch (command) {
        case cmd::kRegistrationReply: case cmd::kLoginReply: case cmd::kFoundGuildReply:
        case cmd::kRoom: case cmd::kGameWithdrawn: case cmd::kJoinGuildReply: case cmd::kGuildLeader:
            return 1;
        case cmd::kRoomsCleared: case cmd::kUsersCleared: case cmd::kUsersComplete:
        case cmd::kGamesCleared: case cmd::kBoardCleared: case cmd::kMembersCleared: case cmd::kExpelled:
            return 0;
        case cmd::kUser: case cmd::kChatLine: case cmd::kUserLeft: case cmd::kDownload:
            return 2;
        case cmd::kBoardMessage:
            return 3;
        case cmd::kMember:
            return 4;
        case cmd::kGame:
            return 10;
        default:
            // Unknown commands get -1, so the record is dropped before any argument is read.
            return -1;
    }
}

}  // namespace

bool DispatchLobbyCommand(const std::vector<std::string_view>& fields, LobbyHandler& handler) {
    // Fewer than 4 fields cannot hold a command and a client id; returning here also keeps
    // Arguments::count from wrapping.
    if (fields.size() < 4) return false;
    auto command = ParseInt16(fields[2]);
    if (!command) return false;
    int needed = NeededArguments(*command);
    Arguments a(fields);
    // The count is a size_t, so the needed count is cast only after the negative case has been
    // ruled out.
    if (needed < 0 || a.count() < static_cast<std::size_t>(needed)) return false;

    switch (*command) {
        case cmd::kRegistrationReply:
            // The comma operator calls the void handler and then yields true; if the code does not
            // parse, the record is dropped.
            if (auto code = a.int32(0)) return handler.onRegistrationReply(*code), true;
            return false;
        case cmd::kLoginReply: {
            auto code = a.int32(0);
            if (!code) return false;
            std::int16_t user = 0;
            std::int32_t extra = 0;
            // Only code 0 must carry more than one argument; for any other code, user and extra
            // are passed as 0.
            if (*code == 0) {
                // Success must carry the user number and the extra number.
                if (a.count() < 3) return false;
                auto u = a.int16(1);
                auto e = a.int32(2);
                if (!u || !e) return false;
                user = *u;
                extra = *e;
            }
            handler.onLoginReply(*code, user, extra);
            return true;
        }
        case cmd::kFoundGuildReply:
            if (auto code = a.int32(0)) return handler.onFoundGuildReply(*code), true;
            return false;
        case cmd::kRoomsCleared: handler.onRoomsCleared(); return true;
        case cmd::kRoom: handler.onRoomAdded(a.text(0)); return true;
        case cmd::kUsersCleared: handler.onUsersCleared(); return true;
        case cmd::kUser:
            if (auto n = a.int32(1)) return handler.onUserInRoom(a.text(0), *n), true;
            return false;
        case cmd::kUsersComplete: handler.onUsersComplete(); return true;
        case cmd::kChatLine: handler.onChatLine(a.text(0), a.text(1)); return true;
        case cmd::kUserLeft:
            if (auto n = a.int32(0)) return handler.onUserLeft(*n, a.text(1)), true;
            return false;
        case cmd::kGame: {
            auto number = a.int32(0);
            if (!number) return false;
            // Text arguments 1 to 9 fill the announcement in field order, so the member order of
            // GameAnnouncement must match the record.
            GameAnnouncement g{*number,   a.text(1), a.text(2), a.text(3), a.text(4),
                               a.text(5), a.text(6), a.text(7), a.text(8), a.text(9)};
            handler.onGameAnnounced(g);
            return true;
        }
        case cmd::kGamesCleared: handler.onGamesCleared(); return true;
        case cmd::kGameWithdrawn:
            if (auto n = a.int32(0)) return handler.onGameWithdrawn(*n), true;
            return false;
        case cmd::kDownload:
            if (auto kind = a.int16(1)) return handler.onDownload(a.text(0), *kind), true;
            return false;
        case cmd::kBoardCleared: handler.onBoardCleared(); return true;
        case cmd::kBoardMessage: handler.onBoardMessage(a.text(0), a.text(1), a.text(2)); return true;
        case cmd::kMembersCleared: handler.onMembersCleared(); return true;
        case cmd::kMember:
            if (auto n = a.int32(1)) return handler.onGuildMember(a.text(0), *n, a.text(2), a.text(3)), true;
            return false;
        case cmd::kExpelled: handler.onExpelled(); return true;
        case cmd::kJoinGuildReply:
            if (auto code = a.int32(0)) return handler.onJoinGuildReply(*code), true;
            return false;
        case cmd::kGuildLeader:
            // Reads field 3 directly, without the length cut or conversion, since only its truth
            // value is needed.
            if (auto b = ParseBooleanText(fields[3])) return handler.onGuildLeader(*b), true;
            return false;
        default:
            return false;
    }
}

}  // namespace tv::lobby
