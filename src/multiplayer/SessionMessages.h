#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/SeqTypes.h"
#include "platform/PeerTransport.h"

// The messages two partners' games exchange during a co-op game, by type number.
namespace tv::session_msg {

struct Position {  // 2, every tick
    Single x = 0, y = 0, z = 0, heading = 0;
    bool operator==(const Position&) const = default;
};
struct Chat {  // 3
    std::string text;
    bool operator==(const Chat&) const = default;
};
struct GiveItem {  // 4: an item-table record index
    Single itemIndex = 0;
    bool operator==(const GiveItem&) const = default;
};
struct EnterLevel {  // 5: the scene file of the level just built
    std::string sceneFile;
    bool operator==(const EnterLevel&) const = default;
};
struct PlayerInfo {  // 6: the joiner introduces itself
    std::string classModel, characterName;
    bool operator==(const PlayerInfo&) const = default;
};
struct PlayerInfoReply {  // 7: the host answers 6
    std::string classModel, characterName, sceneFile;
    bool operator==(const PlayerInfoReply&) const = default;
};
struct GiveJades {  // 8
    Single jades = 0;
    bool operator==(const GiveJades&) const = default;
};
// 9 and 10 also carry a hash of the quest's files, so that two different quests under
// one file name are told apart.
struct QuestMismatch {  // 9: answer to 10 when the quests differ
    std::string questFile, questHash;
    bool operator==(const QuestMismatch&) const = default;
};
struct QuestCheck {  // 10: the joiner's quest
    std::string questFile, questHash;
    bool operator==(const QuestCheck&) const = default;
};
struct LeftGame {  // 11: left through the menu
    bool operator==(const LeftGame&) const = default;
};
struct Killed {  // 12: died
    bool operator==(const Killed&) const = default;
};
struct Joined {  // 13: once per game, at the first level built
    bool operator==(const Joined&) const = default;
};
struct CompletedQuest {  // 14
    bool operator==(const CompletedQuest&) const = default;
};

using Message = std::variant<Position, Chat, GiveItem, EnterLevel, PlayerInfo, PlayerInfoReply, GiveJades,
                             QuestMismatch, QuestCheck, LeftGame, Killed, Joined, CompletedQuest>;

constexpr std::size_t kMaxTextBytes = 255;

// The type number of a message (2 to 14).
Long TypeOf(const Message& m);
PeerDelivery DeliveryOf(const Message& m);

// The type as a 32-bit little-endian integer, then the values in order: Singles as
// 32-bit IEEE little-endian, strings as one length byte and that many UTF-8 bytes (a
// longer string is cut to 255 bytes at a character boundary).
std::string Encode(const Message& m);

// Reads one message; nullopt (with the reason) when the type is unknown, the length is
// not exact, a number is not finite or out of its range, or a string is not UTF-8 or
// holds control characters.
std::optional<Message> Decode(std::string_view bytes, std::string* problem = nullptr);

}  // namespace tv::session_msg
