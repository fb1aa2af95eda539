// The lobby beyond this server: users, room changes, chat lines, private
// lines, games and expulsions that reach it over the bus from the other
// servers sharing its database, and what it tells them in turn. Alone, a
// server has a bus that carries nothing, and these only serve its own rooms.
#include <algorithm>

#include "lobby/LobbyProtocol.h"
#include "server/LobbyServer.h"
#include "server/TextRules.h"

namespace tv::server {

using namespace tv::lobby;

void LobbyServer::publish(const BusEvent& e) { bus_->publish(e); }

// ip is the user's numeric address, or 0 when the peer is gone. Other servers keep it in
// RemoteUser, and createGame checks it as proof of a game's host.
void LobbyServer::publishLoggedIn(const Session& s, std::uint32_t ip) {
    BusEvent e;
    e.kind = BusEvent::Kind::LoggedIn;
    e.number = s.number;
    e.id = s.userId;
    e.name = s.name;
    e.ip = ip;
    publish(e);
}

// Besides publishing the event, the room is also recorded with the bus itself through setRoom.
void LobbyServer::publishEntered(const Session& s) {
    BusEvent e;
    e.kind = BusEvent::Kind::Entered;
    e.number = s.number;
    e.name = s.name;
    e.room = s.room;
    publish(e);
    bus_->setRoom(s.number, s.room);
}

LobbyServer::Room* LobbyServer::findRoom(const std::string& name) {
    auto room = std::find_if(rooms_.begin(), rooms_.end(), [&](const Room& x) { return x.name == name; });
    return room == rooms_.end() ? nullptr : &*room;
}

// Room lists hold local and remote numbers alike. A number without a session on this server is
// skipped, and a non-positive one returns before it is used as an index.
void LobbyServer::sendToLocal(std::int16_t number, std::int16_t command, const std::vector<std::string>& args) {
    if (number <= 0) return;
    if (auto& s = sessions_[static_cast<std::size_t>(number)]) send(*s, command, args);
}

bool LobbyServer::isOnline(const std::string& name) const {
    std::string lower = LowerCase(name);
    return sessionByName_.contains(lower) || remoteByName_.contains(lower);
}

// Everyone already in the room hears of the newcomer before it is added, so it never gets its own
// arrival.
void LobbyServer::enterRoom(Room& room, std::int16_t number, const std::string& name) {
    std::string text = std::to_string(number);
    for (std::int16_t n : room.users) sendToLocal(n, cmd::kUser, {name, text});
    room.users.push_back(number);
}

// Nothing is sent when the room is unknown or the number was not in it. Otherwise the users who
// remain hear of the departure.
void LobbyServer::leaveRoomOf(std::int16_t number, const std::string& roomName) {
    Room* room = findRoom(roomName);
    if (room == nullptr || std::erase(room->users, number) == 0) return;
    std::string text = std::to_string(number);
    for (std::int16_t n : room->users) sendToLocal(n, cmd::kUserLeft, {text, room->name});
}

// Leaves the user's room first. The name index is erased only if it still points at this number,
// since the same name may have logged in again under another number.
void LobbyServer::forgetRemote(std::int16_t number) {
    auto it = remote_.find(number);
    if (it == remote_.end()) return;
    if (!it->second.room.empty()) leaveRoomOf(number, it->second.room);
    auto byName = remoteByName_.find(LowerCase(it->second.name));
    if (byName != remoteByName_.end() && byName->second == number) remoteByName_.erase(byName);
    remote_.erase(it);
}

void LobbyServer::announceGame(const Game& g) {
    std::vector<std::string> args{std::to_string(g.number)};
    args.insert(args.end(), g.fields.begin(), g.fields.end());
    for (auto& slot : sessions_)
        if (slot) send(*slot, cmd::kGame, args);
}

// Sent on creation and on each keep-alive. Each copy refreshes lastKeepAlive at the other servers.
void LobbyServer::keepGame(const Game& g) {
    BusEvent e;
    e.kind = BusEvent::Kind::Game;
    e.id = g.number;
    e.name = g.hostName;
    e.fields = g.fields;
    publish(e);
}

// The order is notes, a fresh snapshot, a taken-for-dead reclaim, events, then claim answers. Each
// answer's id is looked up first among reclaims and then among logins waiting for a user number.
void LobbyServer::collectBus() {
    for (const auto& note : bus_->takeNotes()) log_.event("bus: " + note);
    if (auto users = bus_->takeSnapshot()) applySnapshot(std::move(*users));
    if (bus_->takeTakenForDead()) reclaimSessions();
    for (const auto& e : bus_->takeEvents()) applyBusEvent(e);
    for (const auto& answer : bus_->takeClaimAnswers()) {
        if (auto again = pendingReclaims_.find(answer.id); again != pendingReclaims_.end()) {
            const std::int16_t number = again->second;
            pendingReclaims_.erase(again);
            reclaimed(number, answer.result);
            continue;
        }
        auto it = pendingClaims_.find(answer.id);
        if (it == pendingClaims_.end()) continue;
        PendingPassword p = std::move(it->second);
        pendingClaims_.erase(it);
        auto peer = peers_.find(p.peer);
        // The client's peer was forgotten while the claim was pending. A won claim is released so
        // the number is not held across servers for nobody.
        if (peer == peers_.end()) {
            if (answer.result == LobbyBus::ClaimResult::Claimed) bus_->release(p.number);
            continue;
        }
        auto refuse = [&](int code, const char* why) {
            sendTo(peer->second, p.clientId, cmd::kLoginReply, {std::to_string(code), "0", "0"});
            log_.event("login refused for " + p.name + " from " + peer->second.address.toString() + ": " + why);
        };
        switch (answer.result) {
            case LobbyBus::ClaimResult::Claimed: openSession(peer->second, p, p.number); break;
            case LobbyBus::ClaimResult::UserLoggedIn: refuse(3, "name in use at another server"); break;
            // Another server holds the number. A new claim is made while claimTries is below 8;
            // after that the login is refused with code 4.
            case LobbyBus::ClaimResult::NumberTaken:
                if (p.claimTries < 8) claimLogin(peer->second, std::move(p));
                else refuse(4, "no free user number");
                break;
            case LobbyBus::ClaimResult::Unavailable: refuse(4, "the database is away"); break;
        }
    }
}

// Each local session is claimed again under its own number. Its id from nextClaim_ goes into
// pendingReclaims_, so collectBus hands the answer to reclaimed rather than treating it as a
// login.
void LobbyServer::reclaimSessions() {
    log_.event("bus: this server was taken for dead by another; claiming its users again");
    for (const auto& slot : sessions_) {
        if (!slot) continue;
        auto peer = peers_.find(slot->peer);
        const std::uint32_t ip = peer != peers_.end() ? peer->second.address.ip : 0;
        const std::uint64_t id = nextClaim_++;
        pendingReclaims_.emplace(id, slot->number);
        bus_->claim(LobbyBus::Claim{id, slot->number, slot->userId, slot->name, ip});
    }
}

// A session that ended meanwhile releases a won claim. A lost claim ends the local session, since
// its number or user was taken elsewhere. A won claim republishes the login and, when the user is
// in a room, the room.
void LobbyServer::reclaimed(std::int16_t number, LobbyBus::ClaimResult result) {
    auto& slot = sessions_[static_cast<std::size_t>(number)];
    if (!slot) {
        if (result == LobbyBus::ClaimResult::Claimed) bus_->release(number);
        return;
    }
    Session& s = *slot;
    if (result != LobbyBus::ClaimResult::Claimed) {
        endSession(s, "logged in elsewhere while this server was taken for dead");
        return;
    }
    auto peer = peers_.find(s.peer);
    publishLoggedIn(s, peer != peers_.end() ? peer->second.address.ip : 0);
    if (!s.room.empty()) publishEntered(s);
}

// Remote users missing from the snapshot, or whose number now belongs to another user id, are
// forgotten first. Each remaining entry not held by a local session is then replayed as LoggedIn
// if unknown, and as Entered or Left when its room differs. Example: a user known in room A but
// listed in no room yields Left for room A.
void LobbyServer::applySnapshot(std::vector<RemoteUser> users) {
    std::unordered_map<std::int16_t, RemoteUser> fresh;
    for (auto& u : users) fresh[u.number] = std::move(u);
    std::vector<std::int16_t> gone;
    for (const auto& [number, old] : remote_) {
        auto now = fresh.find(number);
        if (now == fresh.end() || now->second.userId != old.userId) gone.push_back(number);
    }
    for (auto number : gone) forgetRemote(number);
    for (const auto& [number, u] : fresh) {
        if (sessions_[static_cast<std::size_t>(number)]) continue;  // ours: the bus lags behind
        // Fields in declaration order: kind, server, number, id, guild, ip, name, room, text,
        // fields.
        BusEvent in{BusEvent::Kind::LoggedIn, u.server, number, u.userId, 0, u.ip, u.name, {}, {}, {}};
        if (!remote_.contains(number)) applyBusEvent(in);
        if (remote_[number].room != u.room) {
            BusEvent entered{BusEvent::Kind::Entered, u.server, number, 0, 0, 0, u.name, u.room, {}, {}};
            if (u.room.empty()) entered.kind = BusEvent::Kind::Left, entered.room = remote_[number].room;
            applyBusEvent(entered);
        }
    }
}

void LobbyServer::applyBusEvent(const BusEvent& e) {
    using Kind = BusEvent::Kind;
    switch (e.kind) {
        case Kind::LoggedIn: {
            // A number held by a local session wins over the remote report. Any older remote user
            // on the number is forgotten first, which also takes it out of its room.
            if (e.number <= 0 || sessions_[static_cast<std::size_t>(e.number)]) return;
            forgetRemote(e.number);
            remote_[e.number] = RemoteUser{e.number, e.id, e.name, e.ip, {}, e.server};
            remoteByName_[LowerCase(e.name)] = e.number;
            return;
        }
        case Kind::LoggedOut:
            // Only the server that has the user may say it left (a number can move on).
            if (auto it = remote_.find(e.number); it != remote_.end() && it->second.server == e.server)
                forgetRemote(e.number);
            // Recorded even when no remote entry matched, so createGame's host proof can accept a
            // logout made at any server.
            recentLogouts_[LowerCase(e.name)] = RecentLogout{e.ip, clock_.nowMs()};
            return;
        case Kind::Entered: {
            auto it = remote_.find(e.number);
            // Accepted only from the server that holds the user. Leaving the old room first keeps
            // each number in one room at a time. A room unknown here is stored on the user but
            // joins no list.
            if (it == remote_.end() || it->second.server != e.server) return;
            if (!it->second.room.empty()) leaveRoomOf(e.number, it->second.room);
            it->second.room = e.room;
            if (Room* room = findRoom(e.room)) enterRoom(*room, e.number, it->second.name);
            return;
        }
        case Kind::Left: {
            auto it = remote_.find(e.number);
            if (it == remote_.end() || it->second.server != e.server || it->second.room != e.room) return;
            it->second.room.clear();
            leaveRoomOf(e.number, e.room);
            return;
        }
        case Kind::Chat: {
            Room* room = findRoom(e.room);
            if (room == nullptr) return;
            // Every room member except the speaker's own number gets the line.
            for (std::int16_t n : room->users)
                if (n != e.number) sendToLocal(n, cmd::kChatLine, {e.name, e.text});
            return;
        }
        case Kind::Private: sendToLocal(e.number, cmd::kChatLine, {e.name, e.text}); return;
        case Kind::Game: {
            // Announcements without exactly nine fields, or with a number outside 1..INT32_MAX,
            // are ignored. An existing game only has its data and time refreshed; only a new one
            // is announced to local sessions.
            if (e.fields.size() != 9 || e.id <= 0 || e.id > INT32_MAX) return;
            auto number = static_cast<std::int32_t>(e.id);
            auto [it, added] = games_.try_emplace(number);
            Game& g = it->second;
            g.number = number;
            g.server = e.server;
            g.hostName = e.name;
            g.fields = e.fields;
            g.lastKeepAlive = clock_.nowMs();
            if (added) announceGame(g);
            return;
        }
        case Kind::GameGone: {
            auto it = games_.find(static_cast<std::int32_t>(e.id));
            // Only the server that owns the game can withdraw it this way.
            if (it != games_.end() && it->second.server == e.server) withdrawGame(it->first, "ended at another server");
            return;
        }
        case Kind::Expel:
            for (auto& slot : sessions_)
                if (slot && slot->userId == e.id && slot->guildId == e.guild) {
                    send(*slot, cmd::kExpelled, {});
                    endSession(*slot, "expelled from the guild");
                    return;
                }
            return;
        case Kind::ServerGone: {
            // A ServerGone naming this server means the others dropped its users, so it claims
            // them again. For another server, all remote users of that server are forgotten and
            // counted in the log.
            if (e.id == bus_->serverId()) {
                reclaimSessions();
                return;
            }
            std::vector<std::int16_t> gone;
            for (const auto& [number, u] : remote_)
                if (u.server == e.id) gone.push_back(number);
            for (auto number : gone) forgetRemote(number);
            log_.event("server " + std::to_string(e.id) + " is gone with " + std::to_string(gone.size()) + " users");
            return;
        }
    }
}

}  // namespace tv::server
