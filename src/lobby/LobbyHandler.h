#pragma once
#include <cstdint>
#include <string>

namespace tv::lobby {

// A game as the server announces it (command 13), fields 3 to 12 in order.
struct GameAnnouncement {
    std::int32_t number = 0;
    std::string name;
    std::string unused;  // field 5: the client does not use it
    std::string hostAddress;
    std::string guildOnly;  // "1" when only the host's guild may join
    std::string speed;
    std::string questFile;
    std::string password;
    std::string hostGuild;
    std::string hostName;
};

// What the lobby screens do with each command the server sends. One virtual
// per command; each does nothing unless a screen overrides it. Texts arrive
// as the server sent them (single-byte characters), never unescaped.
class LobbyHandler {
public:
    virtual ~LobbyHandler() = default;

    virtual void onRegistrationReply(std::int32_t /*resultCode*/) {}                  // 1
    // 2: userNumber and extra are 0 unless the reply carries them (success does).
    virtual void onLoginReply(std::int32_t /*resultCode*/, std::int16_t /*userNumber*/,
                              std::int32_t /*extra*/) {}
    virtual void onFoundGuildReply(std::int32_t /*resultCode*/) {}                    // 3
    virtual void onRoomsCleared() {}                                                  // 4
    virtual void onRoomAdded(const std::string& /*room*/) {}                          // 5
    virtual void onUsersCleared() {}                                                  // 7
    virtual void onUserInRoom(const std::string& /*name*/, std::int32_t /*userNumber*/) {}  // 8
    virtual void onUsersComplete() {}                                                 // 9
    virtual void onChatLine(const std::string& /*label*/, const std::string& /*text*/) {}  // 10
    virtual void onUserLeft(std::int32_t /*userNumber*/, const std::string& /*room*/) {}   // 12
    virtual void onGameAnnounced(const GameAnnouncement& /*game*/) {}                 // 13
    virtual void onGamesCleared() {}                                                  // 14
    virtual void onGameWithdrawn(std::int32_t /*gameNumber*/) {}                      // 17
    virtual void onDownload(const std::string& /*address*/, std::int16_t /*kind*/) {}  // 18
    virtual void onBoardCleared() {}                                                  // 21
    virtual void onBoardMessage(const std::string& /*author*/, const std::string& /*date*/,
                                const std::string& /*text*/) {}                       // 22
    virtual void onMembersCleared() {}                                                // 24
    virtual void onGuildMember(const std::string& /*first*/, std::int32_t /*memberNumber*/,
                               const std::string& /*second*/, const std::string& /*third*/) {}  // 25
    virtual void onExpelled() {}                                                      // 29
    virtual void onJoinGuildReply(std::int32_t /*resultCode*/) {}                     // 31
    virtual void onGuildLeader(bool /*isLeader*/) {}                                  // 40

    // The watchdog ran out: nothing arrived for 65535 ms.
    virtual void onConnectionLost() {}
};

}  // namespace tv::lobby
