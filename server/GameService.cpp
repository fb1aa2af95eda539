// Game service: news addresses, the games list, hosted games, and the guild
// house (board and members, expelling).
#include <algorithm>
#include <ctime>

#include "lobby/LobbyProtocol.h"
#include "lobby/LobbyText.h"
#include "server/LobbyServer.h"
#include "server/TextRules.h"

namespace tv::server {

using namespace tv::lobby;

namespace {

// The current UTC time as year-month-day hour:minute, which is the date stamped on each board
// post. The format gives 16 characters for a four-digit year, so 32 bytes hold it with its
// terminator.
std::string Today() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
    return text;
}

// createGame compares this with a recent logout's time, so a host that logged out up to five
// minutes ago may still announce a game.
constexpr std::uint32_t kHostProofMs = 300000;  // a host's login stays good for announcing a game this long

}  // namespace

// Create goes straight to createGame. End and keep-alive name the game in field 0 and are counted
// as rejected unless the game exists and its stored host key equals this sender's key. A
// keep-alive refreshes lastKeepAlive, which the sweep in tick compares with gameTimeoutMs, and
// republishes the game on the bus.
void LobbyServer::handleHostedGame(const Source& source, std::uint64_t key, const ClientRecord& r) {
    if (r.code == game::kCreate) return createGame(source, key, r);
    auto number = r.fields.empty() ? std::nullopt : ParseInt32(r.fields[0]);
    auto g = number ? games_.find(*number) : games_.end();
    // Only the address that created a game may keep it or end it.
    if (g == games_.end() || g->second.host != key) return void(++stats_.rejected);
    if (r.code == game::kEnd) return withdrawGame(*number, "ended by its host");
    g->second.lastKeepAlive = clock_.nowMs();
    keepGame(g->second);
}

// handleRecord calls this only with a session. Board and members requests answer nothing when
// field 1 does not name the sender's own guild. Unknown codes count as rejected.
void LobbyServer::handleGameService(const ClientRecord& r, Session& s) {
    switch (r.code) {
        case game::kNews: sendNews(s); return;
        case game::kGamesList: sendGames(s); return;
        case game::kPostBoard: postBoard(r, s); return;
        case game::kBoard:
            if (r.fields.size() >= 2 && inOwnGuild(s, r.fields[1])) sendBoard(s);
            return;
        case game::kMembers:
            if (r.fields.size() >= 2 && inOwnGuild(s, r.fields[1])) sendMembers(s);
            return;
        case game::kExpel: expel(r, s); return;
        default: ++stats_.rejected; return;
    }
}

// The banner and news addresses go out at once. The guild logo needs a store lookup, so it is sent
// from the second callback. That callback finds the session again through liveSession, since the
// session may have ended or its number passed to another user in the meantime.
void LobbyServer::sendNews(Session& s) {
    send(s, cmd::kDownload, {config_.bannerAddress, std::to_string(download::kBanner)});
    send(s, cmd::kDownload, {config_.newsAddress, std::to_string(download::kNews)});
    if (s.guildId == 0) return;
    withStore([guild = s.guild](Store& store) { return store.findGuild(guild); },
              [this, number = s.number, userId = s.userId](std::optional<Store::Guild> guild) {
                  Session* s = liveSession(number, userId);
                  if (s && guild && !guild->logo.empty())
                      send(*s, cmd::kDownload, {guild->logo, std::to_string(download::kGuildLogo)});
              });
}

// Clears the client's list, then sends one record per listed game, local or learned over the bus:
// its number followed by its stored fields.
void LobbyServer::sendGames(Session& s) {
    send(s, cmd::kGamesCleared, {});
    for (const auto& [number, g] : games_) {
        std::vector<std::string> args{std::to_string(number)};
        args.insert(args.end(), g.fields.begin(), g.fields.end());
        send(s, cmd::kGame, args);
    }
}

void LobbyServer::createGame(const Source& source, std::uint64_t key, const ClientRecord& r) {
    const UdpAddress& from = source.from;
    // The announcement needs at least eight fields and room under maxGames. A control character in
    // any of the first eight refuses the whole announcement.
    if (r.fields.size() < 8 || games_.size() >= config_.maxGames) return void(++stats_.rejected);
    for (std::size_t i = 0; i < 8; ++i)
        if (HasControlCharacters(r.fields[i])) {
            ++stats_.rejected;
            log_.event("game announcement from " + from.toString() + " refused: control characters");
            return;
        }
    // The announcement carries no user number: the host must have been logged
    // in from the same address under the name it gives.
    std::string hostName = clean(r.fields[7]);
    std::string lower = LowerCase(hostName);
    bool proven = false;
    // Proof is tried in order: a session here under that name whose peer has the sending IP, then
    // a user logged in at another server from that IP, then a logout of that name from that IP
    // within kHostProofMs. Only the IP is compared, never the port.
    if (auto live = sessionByName_.find(lower); live != sessionByName_.end()) {
        auto p = peers_.find(sessions_[static_cast<std::size_t>(live->second)]->peer);
        proven = p != peers_.end() && p->second.address.ip == from.ip;
    }
    if (auto elsewhere = remoteByName_.find(lower); !proven && elsewhere != remoteByName_.end())
        proven = remote_.at(elsewhere->second).ip == from.ip;
    if (auto recent = recentLogouts_.find(lower); !proven && recent != recentLogouts_.end())
        proven = recent->second.ip == from.ip && clock_.nowMs() - recent->second.at <= kHostProofMs;
    if (!proven) {
        ++stats_.rejected;
        log_.event("game announcement from " + from.toString() + " refused: no login of its host");
        return;
    }
    // One game per host: a new announcement replaces the old one, from
    // whichever port it came. All hosts of one address share a small cap.
    std::vector<std::int32_t> replaced;
    std::size_t fromAddress = 0;
    for (const auto& [number, g] : games_) {
        if (g.hostName == lower || g.host == key) replaced.push_back(number);
        else if (g.host >> 16 == from.ip) ++fromAddress;
    }
    if (fromAddress >= config_.maxGamesPerAddress) {
        ++stats_.rejected;
        log_.event("game announcement from " + from.toString() + " refused: too many games from its address");
        return;
    }
    for (auto number : replaced) withdrawGame(number, "replaced by a new game of its host");

    Game g;
    g.number = nextGame_;
    g.server = bus_->serverId();
    // Example with a million per server: server 2 hands out 2000001 up to 2999999, then wraps back
    // to 2000001. Server 0 runs from 1 up to INT32_MAX instead.
    std::int32_t first = g.server * kGamesPerServer + 1;
    std::int32_t last = g.server == 0 ? INT32_MAX : first + kGamesPerServer - 2;
    nextGame_ = nextGame_ >= last ? first : nextGame_ + 1;
    g.host = key;
    g.hostName = lower;
    g.lastKeepAlive = clock_.nowMs();
    // Command 13's fields after the number: name, an unused field, host
    // address, guild-only flag, speed, quest file, password, host guild, host.
    std::string guildOnly = r.fields[3] == "1" ? "1" : "0";
    g.fields = {clean(r.fields[0]), "0", clean(r.fields[2]), guildOnly, clean(r.fields[4]),
                clean(r.fields[5]), clean(r.fields[1]), clean(r.fields[6]), hostName};
    std::string number = std::to_string(g.number);
    // The in-game socket neither acknowledges nor filters: a plain answer.
    std::string answer = "*/g:/" + std::to_string(nextMessageNumber()) + ":/" + std::to_string(cmd::kGameCreated) +
                         ":/0:/" + number + ":/0*/";
    // This answer bypasses the batched, resent path, so datagramsOut is counted here by hand.
    socket_.sendFrom(source.localIp, from, answer);
    ++stats_.datagramsOut;
    // The game is stored before announceGame and keepGame send its fields to every local session
    // and to the other servers.
    games_[g.number] = g;
    announceGame(g);
    keepGame(g);
    log_.event("game " + number + " \"" + g.fields[0] + "\" opened by " + hostName);
}

// Only the server that owns a game publishes GameGone, so a withdrawal learned from another server
// is not echoed back. Every local session is told, whichever server held the game.
void LobbyServer::withdrawGame(std::int32_t number, const char* why) {
    auto g = games_.find(number);
    if (g == games_.end()) return;
    if (g->second.server == bus_->serverId()) {
        BusEvent e;
        e.kind = BusEvent::Kind::GameGone;
        e.id = number;
        publish(e);
    }
    games_.erase(g);
    for (auto& slot : sessions_)
        if (slot) send(*slot, cmd::kGameWithdrawn, {std::to_string(number)});
    log_.event("game " + std::to_string(number) + " withdrawn: " + why);
}

void LobbyServer::sendBoard(Session& s) {
    // The store side reads at most boardLength messages. The callback clears the client's board
    // and sends the messages in the order the store returned them.
    withStore([guildId = s.guildId, limit = config_.boardLength](Store& store) { return store.board(guildId, limit); },
              [this, number = s.number, userId = s.userId](const std::vector<Store::BoardMessage>& board) {
                  Session* s = liveSession(number, userId);
                  if (s == nullptr) return;
                  send(*s, cmd::kBoardCleared, {});
                  for (const auto& m : board) send(*s, cmd::kBoardMessage, {m.author, m.date, m.text});
              });
}

void LobbyServer::sendMembers(Session& s) {
    // The guild lookup and the member list are read in one store call. If the guild is not found,
    // nothing is sent, not even the clearing record.
    struct Found {
        std::optional<Store::Guild> guild;
        std::vector<Store::Member> members;
    };
    withStore(
        [guild = s.guild, guildId = s.guildId](Store& store) {
            Found found{store.findGuild(guild), {}};
            if (found.guild) found.members = store.members(guildId);
            return found;
        },
        [this, number = s.number, userId = s.userId](const Found& found) {
            Session* s = liveSession(number, userId);
            if (s == nullptr || !found.guild) return;
            send(*s, cmd::kMembersCleared, {});
            // Each member goes to the top of the client's list: send the last first.
            for (auto it = found.members.rbegin(); it != found.members.rend(); ++it)
                send(*s, cmd::kMember,
                     {it->name, std::to_string(it->userId), it->userId == found.guild->leaderId ? "Leader" : "Member",
                      isOnline(it->name) ? "Online" : "Offline"});
        });
}

void LobbyServer::postBoard(const ClientRecord& r, Session& s) {
    // Field 1 must name the poster's own guild. Text that is empty after cleaning is dropped
    // without counting as rejected.
    if (r.fields.size() < 3 || !inOwnGuild(s, r.fields[1])) return void(++stats_.rejected);
    std::string text = clean(r.fields[2]);
    if (text.empty()) return;
    // The bucket refills at boardPostsPerMinute/60 tokens a second, with a burst of the per-minute
    // count and at least 1. With 6 a minute, that is 0.1 token a second and six posts at once.
    double perSecond = config_.boardPostsPerMinute / 60.0;
    if (!boardBuckets_[s.userId].take(clock_.nowMs(), perSecond, std::max(1.0, config_.boardPostsPerMinute))) {
        ++stats_.rateLimited;
        return;
    }
    Store::BoardMessage message{s.name, Today(), text};
    withStore(
        [userId = s.userId, guildId = s.guildId, message, keep = config_.boardLength](Store& store) {
            // Membership is checked again in the store rather than trusting the session's guildId
            // alone. The callback logs only when the post was written.
            if (!store.isMember(userId, guildId)) return false;
            store.addBoardMessage(guildId, message, keep);
            return true;
        },
        [this, name = s.name, guild = s.guild](bool posted) {
            if (posted) log_.event(name + " posted on the board of " + guild);
        });
}

void LobbyServer::expel(const ClientRecord& r, Session& s) {
    // Only the guild's leader may expel. A member number that does not parse, or the leader's own,
    // is ignored without counting as rejected.
    if (r.fields.size() < 3 || !inOwnGuild(s, r.fields[1]) || !s.leader) return void(++stats_.rejected);
    auto member = ParseInt32(r.fields[2]);
    if (!member || *member == s.userId) return;
    withStore(
        [member = std::int64_t{*member}, guildId = s.guildId](Store& store) -> std::optional<Store::User> {
            if (!store.isMember(member, guildId)) return std::nullopt;
            store.removeMember(member, guildId);
            auto user = store.findUserById(member);
            return user ? user : Store::User{member, {}, {}};
        },
        [this, guildId = s.guildId, guild = s.guild, leader = s.name](const std::optional<Store::User>& user) {
            if (!user) return;
            log_.event((user->name.empty() ? std::string("a member") : user->name) + " expelled from " + guild + " by " +
                       leader);
            if (user->name.empty()) return;
            // An expelled user online here is told and logged out, but only while the session is
            // still in this guild. A user at another server gets an Expel event, which that
            // server's applyBusEvent handles.
            if (auto online = sessionByName_.find(LowerCase(user->name)); online != sessionByName_.end()) {
                Session& expelled = *sessions_[static_cast<std::size_t>(online->second)];
                if (expelled.guildId != guildId) return;
                send(expelled, cmd::kExpelled, {});
                endSession(expelled, "expelled from the guild");
            } else if (remoteByName_.contains(LowerCase(user->name))) {
                BusEvent e;
                e.kind = BusEvent::Kind::Expel;
                e.id = user->id;
                e.guild = guildId;
                publish(e);
            }
        });
}

}  // namespace tv::server
