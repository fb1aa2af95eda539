#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "lobby/GameServerLink.h"
#include "lobby/LobbyConnection.h"

// The client records of the lobby, one function each, with user-typed fields
// escaped on the way out. Texts are given in UTF-8 and sent as Windows-1252. The screens call these; so do the tests.
namespace tv::lobby::request {

void Register(LobbyConnection& c, std::string_view user, std::string_view password, std::string_view email,
              std::string_view realm);
void Login(LobbyConnection& c, std::string_view guild, std::string_view user, std::string_view password);
void KeepAlive(LobbyConnection& c);
void Logout(LobbyConnection& c);
// The four records that follow a successful login, in their fixed order.
void AfterLogin(LobbyConnection& c);
void FoundGuild(LobbyConnection& c, std::string_view name, std::string_view password, std::string_view abbreviation,
                std::string_view logoAddress);
void JoinGuild(LobbyConnection& c, std::string_view name, std::string_view password);
// guildName goes as it is held (not escaped again); the new password is escaped.
void GuildPassword(LobbyConnection& c, std::string_view guildName, std::string_view newPassword);
void ChooseRoom(LobbyConnection& c, std::string_view room);
void PrivateLine(LobbyConnection& c, std::int32_t addressee, std::string_view text);
void ChatLine(LobbyConnection& c, std::string_view text);
void PostBoard(LobbyConnection& c, std::string_view guildName, std::string_view text);
void RequestBoard(LobbyConnection& c, std::string_view guildName);
void RequestMembers(LobbyConnection& c, std::string_view guildName);
void Expel(LobbyConnection& c, std::string_view guildName, std::int32_t memberNumber);

// The hosted game's creation record over the in-game socket. Name and
// password are passed already escaped (the new-game popup keeps them so).
struct NewGame {
    std::string name;
    std::string password;
    std::string localAddress;
    std::string guildOnly = "0";
    std::string speed;
    std::string questFile;
    std::string guildName;
    std::string displayName;
};
void CreateGame(GameServerLink& link, const NewGame& game);
void EndGame(GameServerLink& link);

}  // namespace tv::lobby::request
