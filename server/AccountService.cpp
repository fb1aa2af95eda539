// Account service: registration, login, logout, keep-alives, guild founding,
// joining and new guild passwords.
#include "lobby/LobbyProtocol.h"
#include "lobby/LobbyText.h"
#include "server/LobbyServer.h"
#include "server/TextRules.h"

namespace tv::server {

using namespace tv::lobby;

namespace {
constexpr std::size_t kMaxName = 24;  // 12 typed characters, some escaped to two
constexpr const char* kGuests = "Guests";
}  // namespace

void LobbyServer::handleAccount(Peer& peer, std::uint64_t key, const ClientRecord& r, Session* s) {
    switch (r.code) {
        case account::kRegister: registerUser(peer, r); return;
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

void LobbyServer::registerUser(Peer& peer, const ClientRecord& r) {
    if (!r.hasReturnAddress || r.fields.size() < 4) return void(++stats_.rejected);
    std::string name = clean(r.fields[0]);
    std::string email = clean(r.fields[2]);
    std::string realm = clean(r.fields[3]);
    std::string_view password = r.fields[1];
    bool valid = IsValidName(name, kMaxName) && !password.empty() && password.size() <= 64 &&
                 email.size() <= 80 && realm.size() <= 40;
    std::string hash = valid ? hasher_.hash(password) : std::string();
    bool added = valid && !hash.empty() && store_.addUser(name, hash, email, realm);
    sendTo(peer, r.clientId, cmd::kRegistrationReply, {added ? "0" : "1"});
    log_.event(std::string(added ? "registered " : "registration refused for ") + (valid ? name : "an invalid name") +
               " from " + peer.address.toString());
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
    if (CompareVersions(version, config_.minClientVersion) < 0) return refuse(13, "client version too old");
    auto user = IsValidName(name, kMaxName) ? store_.findUser(name) : std::nullopt;
    if (!user) return refuse(1, "user not found");
    if (password.size() > 64 || !hasher_.verify(user->passwordHash, password)) return refuse(5, "wrong password");
    std::optional<Store::Guild> guild;
    if (!EqualsIgnoreCase(guildName, kGuests)) {
        guild = store_.findGuild(guildName);
        if (!guild || !store_.isMember(user->id, guild->id)) return refuse(2, "not a member of the guild");
    }
    if (auto existing = sessionByName_.find(LowerCase(user->name)); existing != sessionByName_.end()) {
        Session& old = *sessions_[static_cast<std::size_t>(existing->second)];
        if (old.peer != key) return refuse(3, "name in use");
        endSession(old, "logged in again");  // the same address logging in afresh
    }
    if (Session* previous = sessionOf(peer)) endSession(*previous, "another user logged in from its address");

    std::int16_t number = drawUserNumber();
    if (number == 0) return refuse(4, "server full");

    Session s;
    s.number = number;
    s.userId = user->id;
    s.name = user->name;
    s.guild = guild ? guild->name : kGuests;
    s.guildId = guild ? guild->id : 0;
    s.leader = guild && guild->leaderId == user->id;
    s.peer = key;
    s.lastHeard = clock_.nowMs();
    sessions_[static_cast<std::size_t>(number)] = s;
    sessionByName_[LowerCase(s.name)] = number;
    peer.session = number;
    peer.clientId = r.clientId;  // from the login only: nothing later changes it
    send(peer, cmd::kLoginReply, {"0", std::to_string(number), "0"});
    send(peer, cmd::kGuildLeader, {s.leader ? "True" : "False"});
    log_.event("login " + s.name + " (user " + std::to_string(number) + ") guild " + s.guild + " from " +
               peer.address.toString());
}

void LobbyServer::foundGuild(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 5) return void(++stats_.rejected);
    std::string name = clean(r.fields[1]);
    std::string abbreviation = clean(r.fields[3]);
    std::string logo = clean(r.fields[4]);
    std::string_view password = r.fields[2];
    int code = 0;
    if (!IsValidName(name, 40) || EqualsIgnoreCase(name, kGuests) || password.empty() || password.size() > 64 ||
        !IsValidName(abbreviation, 6) || logo.size() > 100)
        code = 2;
    else if (store_.findGuild(name)) code = 1;
    else if (store_.abbreviationTaken(abbreviation)) code = 3;
    if (code == 0) {
        std::string hash = hasher_.hash(password);
        if (hash.empty() || !store_.addGuild(Store::Guild{0, name, abbreviation, hash, logo, s.userId})) code = 1;
    }
    send(s, cmd::kFoundGuildReply, {std::to_string(code)});
    log_.event(code == 0 ? "guild " + name + " founded by " + s.name
                         : "guild founding by " + s.name + " refused (code " + std::to_string(code) + ")");
}

void LobbyServer::joinGuild(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 3) return void(++stats_.rejected);
    std::string name = clean(r.fields[1]);
    std::string_view password = r.fields[2];
    auto guild = IsValidName(name, 40) ? store_.findGuild(name) : std::nullopt;
    int code = 0;
    if (!guild) code = 3;
    else if (store_.isMember(s.userId, guild->id)) code = 2;
    else if (password.size() > 64 || !hasher_.verify(guild->passwordHash, password)) code = 1;
    else store_.addMember(s.userId, guild->id);
    send(s, cmd::kJoinGuildReply, {std::to_string(code)});
    log_.event(code == 0 ? s.name + " joined guild " + guild->name
                         : s.name + " could not join a guild (code " + std::to_string(code) + ")");
}

void LobbyServer::changeGuildPassword(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 3 || !inOwnGuild(s, r.fields[1]) || !s.leader) return void(++stats_.rejected);
    std::string_view password = r.fields[2];
    if (password.empty() || password.size() > 64) return void(++stats_.rejected);
    std::string hash = hasher_.hash(password);
    if (hash.empty()) return;
    store_.setGuildPassword(s.guildId, hash);
    log_.event("guild " + s.guild + " has a new password, set by " + s.name);
}

}  // namespace tv::server
