#pragma once
#include <cstdint>

namespace tv::lobby {

// The lobby server listens on this UDP port; the in-game socket binds 3092.
inline constexpr std::uint16_t kServerPort = 677;
inline constexpr std::uint16_t kInGameLocalPort = 3092;
// Where a host's game opens its peer session for the joiner.
inline constexpr std::uint16_t kSessionPort = 3093;
inline constexpr std::uint16_t kRegistrationPort = 450;
inline constexpr std::uint16_t kFirstLoginPort = 450;
inline constexpr std::uint16_t kLastLoginPort = 3000;
inline constexpr const char* kClientVersion = "1.3";

// The first number of every client record selects a service of the server.
inline constexpr std::int32_t kAccountService = 1;
inline constexpr std::int32_t kChatService = 13493993;
inline constexpr std::int32_t kGameService = 84338478;

// Record codes of the account service.
namespace account {
inline constexpr std::int16_t kAck = 0;
inline constexpr std::int16_t kRegister = 1;
inline constexpr std::int16_t kKeepAlive = 2;
inline constexpr std::int16_t kLogout = 3;
inline constexpr std::int16_t kLogin = 4;
inline constexpr std::int16_t kFoundGuild = 5;
inline constexpr std::int16_t kJoinGuild = 6;
inline constexpr std::int16_t kSlowKeepAlive = 7;
inline constexpr std::int16_t kGuildPassword = 9;
}  // namespace account

// Record codes of the chat service.
namespace chat {
inline constexpr std::int16_t kRoomList = 0;
inline constexpr std::int16_t kChooseRoom = 1;
inline constexpr std::int16_t kPrivateLine = 2;
inline constexpr std::int16_t kChatLine = 5;
}  // namespace chat

// Record codes of the game service.
namespace game {
inline constexpr std::int16_t kCreate = 0;
inline constexpr std::int16_t kGamesList = 1;
inline constexpr std::int16_t kEnd = 2;
inline constexpr std::int16_t kKeepAlive = 3;
inline constexpr std::int16_t kNews = 4;
inline constexpr std::int16_t kPostBoard = 5;
inline constexpr std::int16_t kBoard = 6;
inline constexpr std::int16_t kMembers = 7;
inline constexpr std::int16_t kExpel = 8;
}  // namespace game

// Commands the server sends (field 2 of a server record).
namespace cmd {
inline constexpr std::int16_t kRegistrationReply = 1;
inline constexpr std::int16_t kLoginReply = 2;
inline constexpr std::int16_t kFoundGuildReply = 3;
inline constexpr std::int16_t kRoomsCleared = 4;
inline constexpr std::int16_t kRoom = 5;
inline constexpr std::int16_t kUsersCleared = 7;
inline constexpr std::int16_t kUser = 8;
inline constexpr std::int16_t kUsersComplete = 9;
inline constexpr std::int16_t kChatLine = 10;
inline constexpr std::int16_t kUserLeft = 12;
inline constexpr std::int16_t kGame = 13;
inline constexpr std::int16_t kGamesCleared = 14;
inline constexpr std::int16_t kGameWithdrawn = 17;
inline constexpr std::int16_t kDownload = 18;
inline constexpr std::int16_t kBoardCleared = 21;
inline constexpr std::int16_t kBoardMessage = 22;
inline constexpr std::int16_t kMembersCleared = 24;
inline constexpr std::int16_t kMember = 25;
inline constexpr std::int16_t kExpelled = 29;
inline constexpr std::int16_t kJoinGuildReply = 31;
inline constexpr std::int16_t kGuildLeader = 40;
// On the in-game socket: the server's answer to a game's creation.
inline constexpr std::int16_t kGameCreated = 1;
}  // namespace cmd

// Download kinds of command 18.
namespace download {
inline constexpr std::int16_t kUpdate = 1;
inline constexpr std::int16_t kBanner = 2;
inline constexpr std::int16_t kNews = 3;
inline constexpr std::int16_t kGuildLogo = 4;
inline constexpr std::int16_t kServerAddress = 5;
}  // namespace download

// Lobby timers, in milliseconds.
inline constexpr std::uint32_t kTickIntervalMs = 1000;
inline constexpr std::uint32_t kKeepAliveMs = 5000;
inline constexpr std::uint32_t kSlowKeepAliveMs = 50000;
inline constexpr std::uint32_t kWatchdogMs = 65535;
inline constexpr std::uint32_t kGameKeepAliveMs = 20000;
// A message number seen fewer than this many lobby ticks ago is not handled again.
inline constexpr std::int32_t kSeenTicks = 60;

}  // namespace tv::lobby
