// Chat service: the room list, joining rooms, room chat and private lines.
#include <algorithm>

#include "lobby/LobbyProtocol.h"
#include "lobby/LobbyText.h"
#include "server/LobbyServer.h"
#include "server/TextRules.h"

namespace tv::server {

using namespace tv::lobby;

namespace {
constexpr const char* kPrivatePrefix = "|Private| ";
}

void LobbyServer::handleChat(const ClientRecord& r, Session& s) {
    switch (r.code) {
        case chat::kRoomList:
            send(s, cmd::kRoomsCleared, {});
            for (const Room& room : rooms_) send(s, cmd::kRoom, {room.name});
            return;
        case chat::kChooseRoom:
            if (r.fields.size() >= 2) chooseRoom(s, clean(r.fields[1]));
            return;
        case chat::kPrivateLine: {
            if (r.fields.size() < 3) return void(++stats_.rejected);
            auto to = ParseInt16(r.fields[1]);
            if (!to || *to <= 0 || *to == s.number) return;
            auto& addressee = sessions_[static_cast<std::size_t>(*to)];
            if (addressee) send(*addressee, cmd::kChatLine, {kPrivatePrefix + s.name, clean(r.fields[2])});
            return;
        }
        case chat::kChatLine: {
            if (r.fields.size() < 2 || s.room.empty()) return;
            auto room = std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& x) { return x.name == s.room; });
            if (room == rooms_.end()) return;
            std::string text = clean(r.fields[1]);
            // The speaker shows its own line itself.
            for (std::int16_t n : room->users)
                if (n != s.number) send(*sessions_[static_cast<std::size_t>(n)], cmd::kChatLine, {s.name, text});
            return;
        }
        default: ++stats_.rejected; return;
    }
}

void LobbyServer::chooseRoom(Session& s, const std::string& wanted) {
    auto room = std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& x) { return EqualsIgnoreCase(x.name, wanted); });
    if (room == rooms_.end() || room->name == s.room) return;
    leaveRoom(s);
    s.room = room->name;
    std::string number = std::to_string(s.number);
    for (std::int16_t n : room->users) send(*sessions_[static_cast<std::size_t>(n)], cmd::kUser, {s.name, number});
    room->users.push_back(s.number);
    send(s, cmd::kUsersCleared, {});
    for (std::int16_t n : room->users) {
        const Session& other = *sessions_[static_cast<std::size_t>(n)];
        send(s, cmd::kUser, {other.name, std::to_string(other.number)});
    }
    send(s, cmd::kUsersComplete, {});
}

void LobbyServer::leaveRoom(Session& s) {
    if (s.room.empty()) return;
    auto room = std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& x) { return x.name == s.room; });
    s.room.clear();
    if (room == rooms_.end()) return;
    std::erase(room->users, s.number);
    std::string number = std::to_string(s.number);
    for (std::int16_t n : room->users) send(*sessions_[static_cast<std::size_t>(n)], cmd::kUserLeft, {number, room->name});
}

}  // namespace tv::server
