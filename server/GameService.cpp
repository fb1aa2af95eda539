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

std::string Today() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
    return text;
}

constexpr std::uint32_t kHostProofMs = 300000;  // a host's login stays good for announcing a game this long

}  // namespace

void LobbyServer::handleHostedGame(const Source& source, std::uint64_t key, const ClientRecord& r) {
    if (r.code == game::kCreate) return createGame(source, key, r);
    auto number = r.fields.empty() ? std::nullopt : ParseInt32(r.fields[0]);
    auto g = number ? games_.find(*number) : games_.end();
    // Only the address that created a game may keep it or end it.
    if (g == games_.end() || g->second.host != key) return void(++stats_.rejected);
    if (r.code == game::kEnd) withdrawGame(*number, "ended by its host");
    else g->second.lastKeepAlive = clock_.nowMs();
}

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

void LobbyServer::sendNews(Session& s) {
    send(s, cmd::kDownload, {config_.bannerAddress, std::to_string(download::kBanner)});
    send(s, cmd::kDownload, {config_.newsAddress, std::to_string(download::kNews)});
    if (s.guildId != 0) {
        auto guild = store_.findGuild(s.guild);
        if (guild && !guild->logo.empty()) send(s, cmd::kDownload, {guild->logo, std::to_string(download::kGuildLogo)});
    }
}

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
    if (auto live = sessionByName_.find(lower); live != sessionByName_.end()) {
        auto p = peers_.find(sessions_[static_cast<std::size_t>(live->second)]->peer);
        proven = p != peers_.end() && p->second.address.ip == from.ip;
    }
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
    nextGame_ = nextGame_ == INT32_MAX ? 1 : nextGame_ + 1;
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
    socket_.sendFrom(source.localIp, from, answer);
    ++stats_.datagramsOut;
    games_[g.number] = g;
    std::vector<std::string> args{number};
    args.insert(args.end(), g.fields.begin(), g.fields.end());
    for (auto& slot : sessions_)
        if (slot) send(*slot, cmd::kGame, args);
    log_.event("game " + number + " \"" + g.fields[0] + "\" opened by " + hostName);
}

void LobbyServer::withdrawGame(std::int32_t number, const char* why) {
    if (games_.erase(number) == 0) return;
    for (auto& slot : sessions_)
        if (slot) send(*slot, cmd::kGameWithdrawn, {std::to_string(number)});
    log_.event("game " + std::to_string(number) + " withdrawn: " + why);
}

void LobbyServer::sendBoard(Session& s) {
    send(s, cmd::kBoardCleared, {});
    for (const auto& m : store_.board(s.guildId, config_.boardLength)) send(s, cmd::kBoardMessage, {m.author, m.date, m.text});
}

void LobbyServer::sendMembers(Session& s) {
    auto guild = store_.findGuild(s.guild);
    if (!guild) return;
    auto members = store_.members(s.guildId);
    send(s, cmd::kMembersCleared, {});
    // Each member goes to the top of the client's list: send the last first.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        bool online = sessionByName_.count(LowerCase(it->name)) > 0;
        send(s, cmd::kMember, {it->name, std::to_string(it->userId), it->userId == guild->leaderId ? "Leader" : "Member",
                               online ? "Online" : "Offline"});
    }
}

void LobbyServer::postBoard(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 3 || !inOwnGuild(s, r.fields[1])) return void(++stats_.rejected);
    std::string text = clean(r.fields[2]);
    if (text.empty() || !store_.isMember(s.userId, s.guildId)) return;
    double perSecond = config_.boardPostsPerMinute / 60.0;
    if (!boardBuckets_[s.userId].take(clock_.nowMs(), perSecond, std::max(1.0, config_.boardPostsPerMinute))) {
        ++stats_.rateLimited;
        return;
    }
    store_.addBoardMessage(s.guildId, Store::BoardMessage{s.name, Today(), text}, config_.boardLength);
    log_.event(s.name + " posted on the board of " + s.guild);
}

void LobbyServer::expel(const ClientRecord& r, Session& s) {
    if (r.fields.size() < 3 || !inOwnGuild(s, r.fields[1]) || !s.leader) return void(++stats_.rejected);
    auto member = ParseInt32(r.fields[2]);
    if (!member || *member == s.userId || !store_.isMember(*member, s.guildId)) return;
    store_.removeMember(*member, s.guildId);
    auto user = store_.findUserById(*member);
    log_.event((user ? user->name : std::string("a member")) + " expelled from " + s.guild + " by " + s.name);
    if (!user) return;
    auto online = sessionByName_.find(LowerCase(user->name));
    if (online == sessionByName_.end()) return;
    Session& expelled = *sessions_[static_cast<std::size_t>(online->second)];
    if (expelled.guildId != s.guildId) return;
    send(expelled, cmd::kExpelled, {});
    endSession(expelled, "expelled from the guild");
}

}  // namespace tv::server
