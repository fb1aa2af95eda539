// Chat service: the room list, joining rooms, room chat and private lines.
#include <algorithm>

#include "lobby/LobbyProtocol.h"
#include "lobby/LobbyText.h"
#include "server/LobbyServer.h"
#include "server/TextRules.h"

namespace tv::server {

using namespace tv::lobby;

namespace {
// Put in front of the sender's name, so the line's label marks it as private.
constexpr const char* kPrivatePrefix = "|Private| ";
}

void LobbyServer::handleChat(const ClientRecord& r, Session& s) {
    switch (r.code) {
        // The client's room list is cleared first, then one record is sent per room.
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
            // The addressee must be a positive number other than the sender's own. A line to a
            // number nobody holds is dropped without a reply.
            if (!to || *to <= 0 || *to == s.number) return;
            std::string label = kPrivatePrefix + s.name;
            std::string text = clean(r.fields[2]);
            if (auto& addressee = sessions_[static_cast<std::size_t>(*to)]) {
                send(*addressee, cmd::kChatLine, {label, text});
            } else if (remote_.contains(*to)) {
                BusEvent e;
                e.kind = BusEvent::Kind::Private;
                e.number = *to;
                e.name = std::move(label);
                e.text = std::move(text);
                publish(e);
            }
            return;
        }
        case chat::kChatLine: {
            // Lines from a user who is not in a room are dropped.
            if (r.fields.size() < 2 || s.room.empty()) return;
            Room* room = findRoom(s.room);
            if (room == nullptr) return;
            std::string text = clean(r.fields[1]);
            // The speaker shows its own line itself.
            for (std::int16_t n : room->users)
                if (n != s.number) sendToLocal(n, cmd::kChatLine, {s.name, text});
            // Published so that other servers can pass the line to their own users in the room.
            BusEvent e;
            e.kind = BusEvent::Kind::Chat;
            e.number = s.number;
            e.name = s.name;
            e.room = room->name;
            e.text = std::move(text);
            publish(e);
            return;
        }
        default: ++stats_.rejected; return;
    }
}

// Rooms are matched case-insensitively, and choosing the current room does nothing. Otherwise the
// user leaves the old room, enters the new one, and the entry is published. The user is then sent
// the full member list, including themselves and users on other servers.
void LobbyServer::chooseRoom(Session& s, const std::string& wanted) {
    auto room = std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& x) { return EqualsIgnoreCase(x.name, wanted); });
    if (room == rooms_.end() || room->name == s.room) return;
    leaveRoom(s);
    s.room = room->name;
    enterRoom(*room, s.number, s.name);
    publishEntered(s);
    send(s, cmd::kUsersCleared, {});
    for (std::int16_t n : room->users) {
        if (const auto& local = sessions_[static_cast<std::size_t>(n)]) {
            send(s, cmd::kUser, {local->name, std::to_string(n)});
        } else if (auto other = remote_.find(n); other != remote_.end()) {
            send(s, cmd::kUser, {other->second.name, std::to_string(n)});
        }
    }
    send(s, cmd::kUsersComplete, {});
}

void LobbyServer::leaveRoom(Session& s) {
    if (s.room.empty()) return;
    // The name is moved out and then cleared, since a moved-from string's contents are
    // unspecified. The session shows no room from here on.
    std::string name = std::move(s.room);
    s.room.clear();
    leaveRoomOf(s.number, name);
    BusEvent e;
    e.kind = BusEvent::Kind::Left;
    e.number = s.number;
    e.room = name;
    publish(e);
    // The bus also records that this user is in no room now.
    bus_->setRoom(s.number, "");
}

}  // namespace tv::server
