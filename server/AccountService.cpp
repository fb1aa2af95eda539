// Account service: registration, login, logout, keep-alives, guild founding,
// joining and new guild passwords. Everything that needs a password hash is
// checked as far as it can be without one, then finished when the password
// workers are done with it.
#include "lobby/LobbyProtocol.h"
#include "lobby/LobbyText.h"
#include "server/LobbyServer.h"
#include "server/TextRules.h"

namespace tv::server {

using namespace tv::lobby;

namespace {
constexpr std::size_t kMaxName = 24;  // 12 typed characters, some escaped to two
constexpr std::size_t kMaxPassword = 64;
constexpr const char* kGuests = "Guests";
constexpr int kLoginServerFull = 4;
}  // namespace

void LobbyServer::handleAccount(Peer& peer, std::uint64_t key, const ClientRecord& r, Session* s) {
    switch (r.code) {
        case account::kRegister: registerUser(peer, key, r); return;
        case account::kLogin: login(peer, key, r); return;
        case account::kKeepAlive: return;  // being heard is all it does
        case account::kSlowKeepAlive:
            // The client's watchdog ends the session after 65535 ms without a
            // datagram, and nothing else may be said to a quiet user: answer
            // the 50 s keep-alive with a record the client only acknowledges.
            if (s) send(*s, kHeartbeatCommand, {});
            return;
        case account::kLogout:
            if (s) endSession(*s, "logged out");
            return;
        case account::kFoundGuild: if (s) foundGuild(r, *s); return;
        case account::kJoinGuild: if (s) joinGuild(r, *s); return;
        case account::kGuildPassword: if (s) changeGuildPassword(r, *s); return;
        default: ++stats_.rejected; return;
    }
}

bool LobbyServer::startPasswordWork(PendingPassword pending, std::string_view password, std::string stored) {
    std::uint64_t id = nextPasswordJob_++;
    if (!passwordWork_->submit(PasswordWork::Job{id, std::string(password), std::move(stored)})) {
        ++stats_.passwordQueueFull;
        return false;
    }
    pendingPasswords_.emplace(id, std::move(pending));
    return true;
}

void LobbyServer::collectPasswordWork() {
    for (auto& result : passwordWork_->takeResults()) {
        auto it = pendingPasswords_.find(result.id);
        if (it == pendingPasswords_.end()) continue;
        PendingPassword p = std::move(it->second);
        pendingPasswords_.erase(it);
        try {
            finishPasswordWork(p, result);
        } catch (const StoreError& e) {
            log_.event(std::string("store error: ") + e.what());
        }
    }
}

// The session that asked, if it is still the same user's.
LobbyServer::Session* LobbyServer::askingSession(const PendingPassword& p) {
    auto& slot = sessions_[static_cast<std::size_t>(p.session)];
    return slot && slot->userId == p.userId ? &*slot : nullptr;
}

void LobbyServer::finishPasswordWork(PendingPassword& p, const PasswordWork::Result& result) {
    auto peer = peers_.find(p.peer);
    switch (p.kind) {
        case PendingPassword::Kind::Register: {
            bool added = result.ok && store_.addUser(p.name, result.hash, p.email, p.realm);
            if (peer != peers_.end()) sendTo(peer->second, p.clientId, cmd::kRegistrationReply, {added ? "0" : "1"});
            log_.event(std::string(added ? "registered " : "registration refused for ") + p.name + " from " +
                       p.from.toString());
            return;
        }
        case PendingPassword::Kind::Login:
            if (peer != peers_.end()) finishLogin(peer->second, p, result.ok);
            return;
        case PendingPassword::Kind::FoundGuild: {
            Session* s = askingSession(p);
            bool added = result.ok && store_.addGuild(Store::Guild{0, p.name, p.abbreviation, result.hash, p.logo, p.userId});
            if (s) send(*s, cmd::kFoundGuildReply, {added ? "0" : "1"});
            log_.event(added ? "guild " + p.name + " founded by " + p.userName
                             : "guild founding by " + p.userName + " refused (code 1)");
            return;
        }
        case PendingPassword::Kind::JoinGuild: {
            Session* s = askingSession(p);
            if (result.ok) store_.addMember(p.userId, p.guildId);
            if (s) send(*s, cmd::kJoinGuildReply, {result.ok ? "0" : "1"});
            log_.event(result.ok ? p.userName + " joined guild " + p.name
                                 : p.userName + " could not join a guild (code 1)");
            return;
        }
        case PendingPassword::Kind::GuildPassword:
            if (!result.ok) return;
            store_.setGuildPassword(p.guildId, result.hash);
            log_.event("guild " + p.name + " has a new password, set by " + p.userName);
            return;
    }
}

void LobbyServer::registerUser(Peer& peer, std::uint64_t key, const ClientRecord& r) {
    if (!r.hasReturnAddress || r.fields.size() < 4) return void(++stats_.rejected);
    std::string name = clean(r.fields[0]);
    std::string email = clean(r.fields[2]);
    std::string realm = clean(r.fields[3]);
    std::string_view password = r.fields[1];
    bool valid = IsValidName(name, kMaxName) && !password.empty() && password.size() <= kMaxPassword &&
                 email.size() <= 80 && realm.size() <= 40;
    // A taken name is refused before any hashing.
    if (!valid || store_.findUser(name)) {
        sendTo(peer, r.clientId, cmd::kRegistrationReply, {"1"});
        log_.event("registration refused for " + (valid ? name : std::string("an invalid name")) + " from " +
                   peer.address.toString());
        return;
    }
    PendingPassword p;
    p.kind = PendingPassword::Kind::Register;
    p.peer = key;
    p.from = peer.address;
    p.clientId = r.clientId;
    p.name = name;
    p.email = email;
    p.realm = realm;
    // No registration reply means "busy"; the client gives up after 30 s.
    if (!startPasswordWork(std::move(p), password, {}))
        log_.event("registration of " + name + " from " + peer.address.toString() + " not taken: server busy");
}

void LobbyServer::login(Peer& peer, std::uint64_t key, const ClientRecord& r) {
    if (!r.hasReturnAddress || r.fields.size() < 4) return void(++stats_.rejected);
    std::string guildName = clean(r.fields[0]);
    std::string name = clean(r.fields[1]);
    std::string_view password = r.fields[2];
    std::string_view version = r.fields[3];
    auto refuse = [&](int code, const char* why) {
        sendTo(peer, r.clientId, cmd::kLoginReply, {std::to_string(code), "0", "0"});
        log_.event("login refused for " + (IsValidName(name, kMaxName) ? name : std::string("an invalid name")) +
                   " from " + peer.address.toString() + ": " + why);
    };
    if (CompareVersions(version, config_.minClientVersion) < 0) {
        refuse(13, "client version too old");
        // The update screen that code 13 opens waits for the package.
        if (!config_.updatePackage.empty())
            sendTo(peer, r.clientId, cmd::kDownload, {config_.updatePackage, std::to_string(download::kUpdate)});
        return;
    }
    auto user = IsValidName(name, kMaxName) ? store_.findUser(name) : std::nullopt;
    if (!user) return refuse(1, "user not found");
    if (password.size() > kMaxPassword) return refuse(5, "wrong password");
    std::optional<Store::Guild> guild;
    if (!EqualsIgnoreCase(guildName, kGuests)) {
        guild = store_.findGuild(guildName);
        if (!guild) return refuse(2, "not a member of the guild");
    }
    std::string lower = LowerCase(user->name);
    // Guessing at one account is slowed wherever the guesses come from; the
    // address it last logged in from is not held back by strangers' guesses.
    auto good = lastGoodAddress_.find(lower);
    bool trusted = good != lastGoodAddress_.end() && good->second == peer.address.ip;
    // A try is charged when it starts (tries run side by side) and given
    // back when the password was right.
    if (!trusted && !accountFailures_[lower].take(clock_.nowMs(), config_.accountFailuresPerMinute / 60.0,
                                                  config_.accountFailureBurst))
        return refuse(5, "too many failed logins for this user");

    PendingPassword p;
    p.kind = PendingPassword::Kind::Login;
    p.peer = key;
    p.from = peer.address;
    p.clientId = r.clientId;
    p.userId = user->id;
    p.name = user->name;
    p.trusted = trusted;
    if (guild) {
        p.guildId = guild->id;
        p.guildName = guild->name;
        p.leader = guild->leaderId == user->id;
    }
    if (!startPasswordWork(std::move(p), password, user->passwordHash)) refuse(kLoginServerFull, "server busy");
}

void LobbyServer::finishLogin(Peer& peer, const PendingPassword& p, bool passwordOk) {
    std::uint64_t key = Key(peer.address);
    std::string lower = LowerCase(p.name);
    auto refuse = [&](int code, const char* why) {
        sendTo(peer, p.clientId, cmd::kLoginReply, {std::to_string(code), "0", "0"});
        log_.event("login refused for " + p.name + " from " + peer.address.toString() + ": " + why);
    };
    if (!passwordOk) return refuse(5, "wrong password");
    if (!p.trusted) accountFailures_[lower].giveBack(config_.accountFailureBurst);
    if (p.guildId != 0 && !store_.isMember(p.userId, p.guildId)) return refuse(2, "not a member of the guild");
    if (auto existing = sessionByName_.find(lower); existing != sessionByName_.end()) {
        Session& old = *sessions_[static_cast<std::size_t>(existing->second)];
        if (old.peer != key) return refuse(3, "name in use");
        endSession(old, "logged in again");  // the same address logging in afresh
    }
    if (Session* previous = sessionOf(peer)) endSession(*previous, "another user logged in from its address");

    std::int16_t number = drawUserNumber();
    if (number == 0) return refuse(kLoginServerFull, "server full");

    Session s;
    s.number = number;
    s.userId = p.userId;
    s.name = p.name;
    s.guild = p.guildId != 0 ? p.guildName : kGuests;
    s.guildId = p.guildId;
    s.leader = p.leader;
    s.peer = key;
    s.lastHeard = clock_.nowMs();
    sessions_[static_cast<std::size_t>(number)] = s;
    sessionByName_[lower] = number;
    if (lastGoodAddress_.size() > 100000) lastGoodAddress_.clear();
    lastGoodAddress_[lower] = peer.address.ip;
    peer.session = number;
    peer.clientId = p.clientId;  // from the login only: nothing later changes it
    send(peer, cmd::kLoginReply, {"0", std::to_string(number), "0"});
    send(peer, cmd::kGuildLeader, {s.leader ? "True" : "False"});
    log_.event("login " + s.name + " (user " + std::to_string(number) + ") guild " + s.guild + " from " +
               peer.address.toString());
}

LobbyServer::PendingPassword LobbyServer::guildWork(PendingPassword::Kind kind, const Session& s) {
    PendingPassword p;
    p.kind = kind;
    p.session = s.number;
    p.userId = s.userId;
    p.userName = s.name;
    return p;
}

void LobbyServer::foundGuild(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 5) return void(++stats_.rejected);
    std::string name = clean(r.fields[1]);
    std::string abbreviation = clean(r.fields[3]);
    std::string logo = clean(r.fields[4]);
    std::string_view password = r.fields[2];
    int code = 0;
    if (!IsValidName(name, 40) || EqualsIgnoreCase(name, kGuests) || password.empty() ||
        password.size() > kMaxPassword || !IsValidName(abbreviation, 6) || logo.size() > 100)
        code = 2;
    else if (store_.findGuild(name)) code = 1;
    else if (store_.abbreviationTaken(abbreviation)) code = 3;
    if (code == 0) {
        PendingPassword p = guildWork(PendingPassword::Kind::FoundGuild, s);
        p.name = name;
        p.abbreviation = abbreviation;
        p.logo = logo;
        if (startPasswordWork(std::move(p), password, {})) return;
        code = 1;  // busy: the client has no better answer
    }
    send(s, cmd::kFoundGuildReply, {std::to_string(code)});
    log_.event("guild founding by " + s.name + " refused (code " + std::to_string(code) + ")");
}

void LobbyServer::joinGuild(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 3) return void(++stats_.rejected);
    std::string name = clean(r.fields[1]);
    std::string_view password = r.fields[2];
    auto guild = IsValidName(name, 40) ? store_.findGuild(name) : std::nullopt;
    int code = 0;
    if (!guild) code = 3;
    else if (store_.isMember(s.userId, guild->id)) code = 2;
    else if (password.size() > kMaxPassword) code = 1;
    if (code == 0) {
        PendingPassword p = guildWork(PendingPassword::Kind::JoinGuild, s);
        p.name = guild->name;
        p.guildId = guild->id;
        if (startPasswordWork(std::move(p), password, guild->passwordHash)) return;
        code = 1;
    }
    send(s, cmd::kJoinGuildReply, {std::to_string(code)});
    log_.event(s.name + " could not join a guild (code " + std::to_string(code) + ")");
}

void LobbyServer::changeGuildPassword(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 3 || !inOwnGuild(s, r.fields[1]) || !s.leader) return void(++stats_.rejected);
    std::string_view password = r.fields[2];
    if (password.empty() || password.size() > kMaxPassword) return void(++stats_.rejected);
    PendingPassword p = guildWork(PendingPassword::Kind::GuildPassword, s);
    p.name = s.guild;
    p.guildId = s.guildId;
    if (!startPasswordWork(std::move(p), password, {}))
        log_.event("new password for guild " + s.guild + " not taken: server busy");
}

}  // namespace tv::server
