/*
 * Builds each client request's payload and hands it to LobbyConnection::LobbySend or, for hosted
 * games, GameServerLink::GameServerSend. Typed text goes through E, which converts it to the wire
 * character set and escapes it. Guild names already held escaped go through W, which only
 * converts. Numbers go in as decimal text, and JoinFields puts the fields together. Apart from
 * Register and Login, every request starts with the lobby user number; Register, Login and two of
 * AfterLogin's records are the only ones that ask for the return address.
 */
#include "lobby/LobbyRequests.h"

#include "lobby/LobbyText.h"
#include "lobby/WireText.h"

namespace tv::lobby::request {

namespace {

// Typed text: Windows-1252 on the wire, then escaped for the framing.
std::string E(std::string_view s) { return EscapeLobbyText(Utf8ToWire(s)); }
// Text that was escaped when it was typed (the guild name as held).
std::string W(std::string_view s) { return Utf8ToWire(s); }
// Decimal text of lobbyUserNumber, which is still 0 until a login reply sets it.
std::string UserNumber(const LobbyConnection& c) { return std::to_string(c.lobbyUserNumber); }

}  // namespace

void Register(LobbyConnection& c, std::string_view user, std::string_view password, std::string_view email,
              std::string_view realm) {
    // Asks for the return address, since before login the server knows the client only by it.
    c.LobbySend(true, kAccountService, account::kRegister, JoinFields({E(user), E(password), E(email), E(realm)}));
}

void Login(LobbyConnection& c, std::string_view guild, std::string_view user, std::string_view password) {
    // The version is added last and unescaped.
    c.LobbySend(true, kAccountService, account::kLogin, JoinFields({E(guild), E(user), E(password), kClientVersion}));
}

void KeepAlive(LobbyConnection& c) { c.LobbySend(false, kAccountService, account::kKeepAlive, UserNumber(c)); }

void Logout(LobbyConnection& c) { c.LobbySend(false, kAccountService, account::kLogout, UserNumber(c)); }

// Four records in a row, without waiting on the timers: news, a slow keep-alive, the games list
// and the room list. Only news and the games list carry the return address.
void AfterLogin(LobbyConnection& c) {
    c.LobbySend(true, kGameService, game::kNews, UserNumber(c));
    c.LobbySend(false, kAccountService, account::kSlowKeepAlive, UserNumber(c));
    c.LobbySend(true, kGameService, game::kGamesList, UserNumber(c));
    c.LobbySend(false, kChatService, chat::kRoomList, UserNumber(c));
}

void FoundGuild(LobbyConnection& c, std::string_view name, std::string_view password, std::string_view abbreviation,
                std::string_view logoAddress) {
    // The user number is followed by four escaped texts, in the order the service reads them.
    c.LobbySend(false, kAccountService, account::kFoundGuild,
                JoinFields({UserNumber(c), E(name), E(password), E(abbreviation), E(logoAddress)}));
}

void JoinGuild(LobbyConnection& c, std::string_view name, std::string_view password) {
    // Same layout as FoundGuild, with only the name and password after the user number.
    c.LobbySend(false, kAccountService, account::kJoinGuild, JoinFields({UserNumber(c), E(name), E(password)}));
}

// The guild name is held escaped already, so it goes through W; E would escape it a second time.
void GuildPassword(LobbyConnection& c, std::string_view guildName, std::string_view newPassword) {
    c.LobbySend(false, kAccountService, account::kGuildPassword,
                JoinFields({UserNumber(c), W(guildName), E(newPassword)}));
}

void ChooseRoom(LobbyConnection& c, std::string_view room) {
    c.LobbySend(false, kChatService, chat::kChooseRoom, JoinFields({UserNumber(c), E(room)}));
}

void PrivateLine(LobbyConnection& c, std::int32_t addressee, std::string_view text) {
    // The addressee goes in as a decimal number between the sender's number and the escaped text.
    c.LobbySend(false, kChatService, chat::kPrivateLine, JoinFields({UserNumber(c), std::to_string(addressee), E(text)}));
}

void ChatLine(LobbyConnection& c, std::string_view text) {
    c.LobbySend(false, kChatService, chat::kChatLine, JoinFields({UserNumber(c), E(text)}));
}

void PostBoard(LobbyConnection& c, std::string_view guildName, std::string_view text) {
    // As in the other guild requests, the guild name goes through W and only the typed text is
    // escaped.
    c.LobbySend(false, kGameService, game::kPostBoard, JoinFields({UserNumber(c), W(guildName), E(text)}));
}

void RequestBoard(LobbyConnection& c, std::string_view guildName) {
    c.LobbySend(false, kGameService, game::kBoard, JoinFields({UserNumber(c), W(guildName)}));
}

void RequestMembers(LobbyConnection& c, std::string_view guildName) {
    c.LobbySend(false, kGameService, game::kMembers, JoinFields({UserNumber(c), W(guildName)}));
}

void Expel(LobbyConnection& c, std::string_view guildName, std::int32_t memberNumber) {
    // The member number goes last, as decimal text, after the held guild name.
    c.LobbySend(false, kGameService, game::kExpel,
                JoinFields({UserNumber(c), W(guildName), std::to_string(memberNumber)}));
}

// Goes over the GameServerLink, not the lobby socket, with every text passed through W and two
// literal "0" fields at the end.
void CreateGame(GameServerLink& link, const NewGame& g) {
    link.GameServerSend(kGameService, game::kCreate,
                        JoinFields({W(g.name), W(g.password), W(g.localAddress), W(g.guildOnly), W(g.speed),
                                    W(g.questFile), W(g.guildName), W(g.displayName), "0", "0"}));
}

void EndGame(GameServerLink& link) {
    // Sends only while the link holds a hosted game number; otherwise nothing is sent.
    if (auto n = link.hostedGameNumber()) link.GameServerSend(kGameService, game::kEnd, std::to_string(*n));
}

}  // namespace tv::lobby::request
