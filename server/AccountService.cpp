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
// Measured in bytes after clean(), so a name of 12 typed characters where each is escaped to two
// still fits.
constexpr std::size_t kMaxName = 24;  // 12 typed characters, some escaped to two
constexpr std::size_t kMaxPassword = 64;
constexpr const char* kGuests = "Guests";
// Login reply code used both when the password queue refuses a job and when no user number can be
// drawn.
constexpr int kLoginServerFull = 4;
}  // namespace

// Register and login need no session, so s may be null for them. Logout and the guild requests are
// silently ignored without a session. Unknown codes are counted as rejected.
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

// The pending entry is stored only after submit succeeds, so a refused job leaves nothing behind.
// stored is the hash to check against; callers that want a new hash pass it empty. On false the
// caller decides how, or whether, to answer.
bool LobbyServer::startPasswordWork(PendingPassword pending, std::string_view password, std::string stored) {
    std::uint64_t id = nextPasswordJob_++;
    if (!passwordWork_->submit(PasswordWork::Job{id, std::string(password), std::move(stored)})) {
        ++stats_.passwordQueueFull;
        return false;
    }
    pendingPasswords_.emplace(id, std::move(pending));
    return true;
}

// Drains finished jobs. Ids with no pending entry are skipped. The entry is erased before
// finishing, so a StoreError thrown while finishing is only logged and the loop goes on with the
// next result.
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
LobbyServer::Session* LobbyServer::askingSession(const PendingPassword& p) { return liveSession(p.session, p.userId); }

// Each kind turns the worker result into a store write or a membership check, then replies on the
// store callback. The peer or session is looked up again there, because it may have gone while the
// store worked.
void LobbyServer::finishPasswordWork(PendingPassword& p, const PasswordWork::Result& result) {
    auto peer = peers_.find(p.peer);
    switch (p.kind) {
        case PendingPassword::Kind::Register: {
            // The reply goes out once the user is kept: a registration the
            // client saw accepted survives the database restarting.
            if (!result.ok) return;
            withStore([p, hash = result.hash](Store& store) { return store.addUser(p.name, hash, p.email, p.realm); },
                      [this, p](bool added) {
                          // Looked up by key again, because the peer may have left while the store
                          // worked.
                          auto asking = peers_.find(p.peer);
                          if (asking != peers_.end())
                              sendTo(asking->second, p.clientId, cmd::kRegistrationReply, {added ? "0" : "1"});
                          log_.event(std::string(added ? "registered " : "registration refused for ") + p.name +
                                     " from " + p.from.toString());
                      });
            return;
        }
        case PendingPassword::Kind::Login:
            if (peer != peers_.end()) finishLogin(peer->second, p, result.ok);
            return;
        case PendingPassword::Kind::FoundGuild: {
            Store::Guild guild{0, p.name, p.abbreviation, result.hash, p.logo, p.userId};
            // When ok is false, addGuild is never called and the reply is 1.
            withStore([guild, ok = result.ok](Store& store) { return ok && store.addGuild(guild); },
                      [this, p](bool added) {
                          // Replies only if the session is still the same user's; the log line is
                          // written either way.
                          if (Session* s = askingSession(p)) send(*s, cmd::kFoundGuildReply, {added ? "0" : "1"});
                          log_.event(added ? "guild " + p.name + " founded by " + p.userName
                                           : "guild founding by " + p.userName + " refused (code 1)");
                      });
            return;
        }
        case PendingPassword::Kind::JoinGuild:
            withStore(
                [p, ok = result.ok](Store& store) {
                    // A wrong password adds nothing, and the reply is 1.
                    if (ok) store.addMember(p.userId, p.guildId);
                    return ok;
                },
                [this, p](bool joined) {
                    if (Session* s = askingSession(p)) send(*s, cmd::kJoinGuildReply, {joined ? "0" : "1"});
                    log_.event(joined ? p.userName + " joined guild " + p.name
                                      : p.userName + " could not join a guild (code 1)");
                });
            return;
        case PendingPassword::Kind::GuildPassword:
            // No reply either way; a successful change is only logged.
            if (!result.ok) return;
            withStore(
                [p, hash = result.hash](Store& store) {
                    store.setGuildPassword(p.guildId, hash);
                    return true;
                },
                [this, p](bool) { log_.event("guild " + p.name + " has a new password, set by " + p.userName); });
            return;
    }
}

void LobbyServer::registerUser(Peer& peer, std::uint64_t key, const ClientRecord& r) {
    // The record needs a return address and four fields: name, password, email and realm.
    if (!r.hasReturnAddress || r.fields.size() < 4) return void(++stats_.rejected);
    std::string name = clean(r.fields[0]);
    std::string email = clean(r.fields[2]);
    std::string realm = clean(r.fields[3]);
    // The password is not cleaned: it is hashed exactly as sent.
    std::string_view password = r.fields[1];
    bool valid = IsValidName(name, kMaxName) && !password.empty() && password.size() <= kMaxPassword &&
                 email.size() <= 80 && realm.size() <= 40;
    if (!valid) {
        sendTo(peer, r.clientId, cmd::kRegistrationReply, {"1"});
        log_.event("registration refused for an invalid name from " + peer.address.toString());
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
    // A taken name is refused before any hashing. No registration reply
    // means "busy"; the client gives up after 30 s.
    withStore([name](Store& store) { return store.findUser(name).has_value(); },
              [this, p = std::move(p), password = std::string(password)](bool taken) mutable {
                  auto peer = peers_.find(p.peer);
                  if (peer == peers_.end()) return;
                  if (taken) {
                      sendTo(peer->second, p.clientId, cmd::kRegistrationReply, {"1"});
                      log_.event("registration refused for " + p.name + " from " + p.from.toString());
                      return;
                  }
                  // The name is copied first because p is moved into the job.
                  std::string name = p.name;
                  if (!startPasswordWork(std::move(p), password, {}))
                      log_.event("registration of " + name + " from " + peer->second.address.toString() +
                                 " not taken: server busy");
              });
}

// Steps run in order: version check, name and password length, store lookup of user and guild,
// per-account rate limit, hash check, membership check, then claiming a user number. Reply codes
// are 1 unknown user, 2 guild, 3 name in use, 4 full, 5 password and 13 old client.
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
    if (!IsValidName(name, kMaxName)) return refuse(1, "user not found");
    // An over-long password is refused as wrong without any hashing.
    if (password.size() > kMaxPassword) return refuse(5, "wrong password");
    struct Found {
        std::optional<Store::User> user;
        std::optional<Store::Guild> guild;
    };
    // The guild name is matched case-insensitively. Guests skip the guild lookup and keep guildId
    // 0.
    bool guest = EqualsIgnoreCase(guildName, kGuests);
    withStore(
        [name, guildName, guest](Store& store) {
            Found found{store.findUser(name), std::nullopt};
            // The guild is only looked up by name here; membership is checked in finishLogin after
            // the password.
            if (found.user && !guest) found.guild = store.findGuild(guildName);
            return found;
        },
        [this, key, clientId = r.clientId, guest, password = std::string(password)](Found found) {
            // Looked up by key because the Peer reference may not outlive the store call.
            auto peer = peers_.find(key);
            if (peer == peers_.end()) return;
            auto refuse = [&](int code, const char* why) {
                sendTo(peer->second, clientId, cmd::kLoginReply, {std::to_string(code), "0", "0"});
                log_.event("login refused for " + (found.user ? found.user->name : std::string("an unknown user")) +
                           " from " + peer->second.address.toString() + ": " + why);
            };
            if (!found.user) return refuse(1, "user not found");
            if (!guest && !found.guild) return refuse(2, "not a member of the guild");
            const Store::User& user = *found.user;
            std::string lower = LowerCase(user.name);
            // Guessing at one account is slowed wherever the guesses come from; the
            // address it last logged in from is not held back by strangers' guesses.
            auto good = lastGoodAddress_.find(lower);
            // Trusted only when this IP matches the one recorded at the account's last successful
            // login.
            bool trusted = good != lastGoodAddress_.end() && good->second == peer->second.address.ip;
            // A try is charged when it starts (tries run side by side) and given
            // back when the password was right.
            if (!trusted && !accountFailures_[lower].take(clock_.nowMs(), config_.accountFailuresPerMinute / 60.0,
                                                          config_.accountFailureBurst))
                return refuse(5, "too many failed logins for this user");

            PendingPassword p;
            p.kind = PendingPassword::Kind::Login;
            p.peer = key;
            p.from = peer->second.address;
            p.clientId = clientId;
            p.userId = user.id;
            p.name = user.name;
            p.trusted = trusted;
            if (found.guild) {
                p.guildId = found.guild->id;
                p.guildName = found.guild->name;
                // Leader is true when the guild's leaderId is this user's id.
                p.leader = found.guild->leaderId == user.id;
            }
            // The stored hash goes to the worker, which reports whether the password matches it.
            if (!startPasswordWork(std::move(p), password, user.passwordHash))
                refuse(kLoginServerFull, "server busy");
        });
}

// A wrong password replies 5 and keeps the try charged at the start. A right one gives the try
// back (if it was charged) and then checks membership. guildId 0 (guests) passes; a non-member
// gets code 2.
void LobbyServer::finishLogin(Peer& peer, const PendingPassword& p, bool passwordOk) {
    std::string lower = LowerCase(p.name);
    if (!passwordOk) {
        sendTo(peer, p.clientId, cmd::kLoginReply, {"5", "0", "0"});
        log_.event("login refused for " + p.name + " from " + peer.address.toString() + ": wrong password");
        return;
    }
    if (!p.trusted) accountFailures_[lower].giveBack(config_.accountFailureBurst);
    withStore([p](Store& store) { return p.guildId == 0 || store.isMember(p.userId, p.guildId); },
              [this, p](bool member) {
                  auto peer = peers_.find(p.peer);
                  if (peer == peers_.end()) return;
                  if (member) return claimLogin(peer->second, p);
                  sendTo(peer->second, p.clientId, cmd::kLoginReply, {"2", "0", "0"});
                  log_.event("login refused for " + p.name + " from " + peer->second.address.toString() +
                             ": not a member of the guild");
              });
}

// A user number for the login, claimed across every server sharing the
// database; the login finishes when the claim is answered (collectBus).
void LobbyServer::claimLogin(Peer& peer, PendingPassword p) {
    // The address key ties the session to this peer.
    std::uint64_t key = Key(peer.address);
    auto refuse = [&](int code, const char* why) {
        sendTo(peer, p.clientId, cmd::kLoginReply, {std::to_string(code), "0", "0"});
        log_.event("login refused for " + p.name + " from " + peer.address.toString() + ": " + why);
    };
    // If the name is already logged in from another address, the reply is 3. From the same
    // address, the old session is ended and replaced.
    if (auto existing = sessionByName_.find(LowerCase(p.name)); existing != sessionByName_.end()) {
        Session& old = *sessions_[static_cast<std::size_t>(existing->second)];
        if (old.peer != key) return refuse(3, "name in use");
        endSession(old, "logged in again");  // the same address logging in afresh
    }
    // One session per address: any other user's session on it is ended.
    if (Session* previous = sessionOf(peer)) endSession(*previous, "another user logged in from its address");
    std::int16_t number = drawUserNumber();
    // A number already waiting in another pending claim is drawn again. A result of 0 means no
    // number is free.
    for (const auto& [id, waiting] : pendingClaims_)
        if (waiting.number == number) number = drawUserNumber();
    if (number == 0) return refuse(kLoginServerFull, "server full");
    p.number = number;
    ++p.claimTries;
    std::uint64_t id = nextClaim_++;
    bus_->claim(LobbyBus::Claim{id, number, p.userId, p.name, peer.address.ip});
    pendingClaims_.emplace(id, std::move(p));
}

// Runs once a claim is won. Local state is checked again because other claims ran meanwhile.
void LobbyServer::openSession(Peer& peer, const PendingPassword& p, std::int16_t number) {
    std::uint64_t key = Key(peer.address);
    std::string lower = LowerCase(p.name);
    // Claims run side by side: one of the same user's, or for the same number, may have won meanwhile.
    auto existing = sessionByName_.find(lower);
    // If the number slot is already filled locally, or the name is held from another address, the
    // claim is dropped. The number is released on the bus unless it is held locally. If the name
    // is free, the claim is retried; otherwise the reply is 3.
    if (sessions_[static_cast<std::size_t>(number)] ||
        (existing != sessionByName_.end() && sessions_[static_cast<std::size_t>(existing->second)]->peer != key)) {
        if (!sessions_[static_cast<std::size_t>(number)]) bus_->release(number);
        if (existing == sessionByName_.end()) return claimLogin(peer, p);
        sendTo(peer, p.clientId, cmd::kLoginReply, {"3", "0", "0"});
        log_.event("login refused for " + p.name + " from " + peer.address.toString() + ": name in use");
        return;
    }
    // The same user from the same address: the older session is replaced.
    if (existing != sessionByName_.end()) endSession(*sessions_[static_cast<std::size_t>(existing->second)], "logged in again");
    if (Session* previous = sessionOf(peer)) endSession(*previous, "another user logged in from its address");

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
    // Past 100,000 entries the whole map is cleared, which leaves every account untrusted until
    // its next login.
    if (lastGoodAddress_.size() > 100000) lastGoodAddress_.clear();
    lastGoodAddress_[lower] = peer.address.ip;
    peer.session = number;
    peer.clientId = p.clientId;  // from the login only: nothing later changes it
    // The reply carries code 0 and the user number, followed by the leader flag sent as True or
    // False text.
    send(peer, cmd::kLoginReply, {"0", std::to_string(number), "0"});
    send(peer, cmd::kGuildLeader, {s.leader ? "True" : "False"});
    log_.event("login " + s.name + " (user " + std::to_string(number) + ") guild " + s.guild + " from " +
               peer.address.toString());
    publishLoggedIn(s, peer.address.ip);
}

// Guild jobs record the session number and user id, so askingSession can tell a session later
// reused by another user.
LobbyServer::PendingPassword LobbyServer::guildWork(PendingPassword::Kind kind, const Session& s) {
    PendingPassword p;
    p.kind = kind;
    p.session = s.number;
    p.userId = s.userId;
    p.userName = s.name;
    return p;
}

// Field 1 is the name, 2 the password, 3 the abbreviation and 4 the logo. Replies: 2 invalid
// input, 1 name taken or busy, 3 abbreviation taken.
void LobbyServer::foundGuild(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 5) return void(++stats_.rejected);
    std::string name = clean(r.fields[1]);
    std::string abbreviation = clean(r.fields[3]);
    std::string logo = clean(r.fields[4]);
    std::string password(r.fields[2]);
    PendingPassword p = guildWork(PendingPassword::Kind::FoundGuild, s);
    p.name = name;
    p.abbreviation = abbreviation;
    p.logo = logo;
    auto refuse = [this](const PendingPassword& p, int code) {
        if (Session* asking = askingSession(p)) send(*asking, cmd::kFoundGuildReply, {std::to_string(code)});
        log_.event("guild founding by " + p.userName + " refused (code " + std::to_string(code) + ")");
    };
    if (!IsValidName(name, 40) || EqualsIgnoreCase(name, kGuests) || password.empty() ||
        password.size() > kMaxPassword || !IsValidName(abbreviation, 6) || logo.size() > 100)
        return refuse(p, 2);
    withStore(
        [name, abbreviation](Store& store) {
            if (store.findGuild(name)) return 1;
            if (store.abbreviationTaken(abbreviation)) return 3;
            return 0;
        },
        [this, p, password, refuse](int code) mutable {
            // If the asker's session is gone, the founding is dropped without hashing or replying.
            if (code == 0 && !askingSession(p)) return;
            if (code == 0 && startPasswordWork(p, password, {})) return;
            refuse(p, code == 0 ? 1 : code);  // busy: the client has no better answer
        });
}

// Replies: 3 no such guild or invalid name, 2 already a member, 1 over-long password, busy, or
// (from finishPasswordWork) wrong password.
void LobbyServer::joinGuild(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 3) return void(++stats_.rejected);
    std::string name = clean(r.fields[1]);
    std::string password(r.fields[2]);
    PendingPassword p = guildWork(PendingPassword::Kind::JoinGuild, s);
    auto refuse = [this](const PendingPassword& p, int code) {
        if (Session* asking = askingSession(p)) send(*asking, cmd::kJoinGuildReply, {std::to_string(code)});
        log_.event(p.userName + " could not join a guild (code " + std::to_string(code) + ")");
    };
    if (!IsValidName(name, 40)) return refuse(p, 3);
    struct Found {
        std::optional<Store::Guild> guild;
        bool member = false;
    };
    withStore(
        [name, userId = s.userId](Store& store) {
            Found found{store.findGuild(name), false};
            if (found.guild) found.member = store.isMember(userId, found.guild->id);
            return found;
        },
        [this, p, password, refuse](Found found) mutable {
            int code = 0;
            if (!found.guild) code = 3;
            else if (found.member) code = 2;
            else if (password.size() > kMaxPassword) code = 1;
            if (code == 0) {
                if (!askingSession(p)) return;
                // The guild's stored name is used in place of the typed one.
                p.name = found.guild->name;
                p.guildId = found.guild->id;
                if (startPasswordWork(p, password, found.guild->passwordHash)) return;
                code = 1;
            }
            refuse(p, code);
        });
}

// Only the leader of the guild named in field 1 may change its password. Every failure is counted
// as rejected and gets no reply.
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
