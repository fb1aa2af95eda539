// The lobby server's core: datagram intake (limits, parsing, repeats), the
// reliable delivery of its own records, and the periodic sweeps.
#include "server/LobbyServer.h"

#include <sodium.h>

#include <algorithm>

#include "lobby/LobbyProtocol.h"
#include "lobby/LobbyText.h"
#include "server/TextRules.h"

namespace tv::server {

using namespace tv::lobby;

// sessions_ and releasedAt_ have 32768 slots, so every positive int16 user number indexes them
// directly and slot 0 goes unused. Without a bus, the server uses its own LocalBus.
LobbyServer::LobbyServer(const ServerConfig& config, Store& store, UdpSocket& socket, Clock& clock, ServerLog& log,
                         LobbyBus* bus)
    : config_(config), store_(store), socket_(socket), clock_(clock), log_(log),
      hasher_(config.argonOps, config.argonMemKiB),
      passwordWork_(std::make_unique<PasswordWork>(hasher_, config.passwordWorkers, config.passwordQueue)),
      bus_(bus ? bus : &localBus_),
      storeWork_(std::make_unique<StoreWork>(store, config.storeOnThread, kStoreQueue)),
      sessions_(32768), releasedAt_(32768) {
    // Game numbers of server n start at n million, so no two servers hand out the same.
    nextGame_ = bus_->serverId() * kGamesPerServer + 1;
    for (const auto& name : config.rooms) rooms_.push_back(Room{name, {}});
    lastSweep_ = clock_.nowMs();
}

// A negative token count marks a bucket that was never used, so it starts full. Tokens refill at
// rate per second up to burst, and each take costs one. Example: rate 10 and 0.5 tokens, 150 ms
// later, gives 2 tokens, so the take succeeds and leaves 1. now - last is unsigned, so the wrap of
// the millisecond clock still yields the elapsed time.
bool LobbyServer::TokenBucket::take(std::uint32_t now, double rate, double burst) {
    if (tokens < 0) {
        tokens = burst;
        last = now;
    }
    tokens = std::min(burst, tokens + static_cast<double>(now - last) * rate / 1000.0);
    last = now;
    if (tokens < 1) return false;
    tokens -= 1;
    return true;
}

std::int32_t LobbyServer::nextMessageNumber() {
    std::int32_t n = nextMessage_;
    // After INT32_MAX the next number is 1.
    nextMessage_ = nextMessage_ == INT32_MAX ? 1 : nextMessage_ + 1;
    return n;
}

// Store callbacks keep only a number and a user id. Checking userId keeps an answer from reaching
// another user who has since been given the same number.
LobbyServer::Session* LobbyServer::liveSession(std::int16_t number, std::int64_t userId) {
    if (number <= 0) return nullptr;
    auto& slot = sessions_[static_cast<std::size_t>(number)];
    return slot && slot->userId == userId ? &*slot : nullptr;
}

std::string LobbyServer::clean(std::string_view field) const {
    // Whatever a client sends, nothing it passes on can break the framing.
    std::string s = WithoutLineBreaks(EscapeLobbyText(field.substr(0, kMaxText)));
    return s.size() > kMaxText ? s.substr(0, kMaxText) : s;
}

LobbyServer::Session* LobbyServer::sessionOf(const Peer& peer) {
    if (peer.session <= 0) return nullptr;
    auto& s = sessions_[static_cast<std::size_t>(peer.session)];
    return s ? &*s : nullptr;
}

// The steps run in order: the size cap, parsing (needed to tell owed acknowledgements apart), the
// rate budgets, then rejection of records that failed to parse. Datagrams that fail to parse are
// charged too. An unknown sender is charged only the address budget, as it has no peer bucket yet.
void LobbyServer::handleDatagram(const UdpAddress& from, std::string_view bytes, std::uint32_t localIp) {
    std::uint32_t now = clock_.nowMs();
    ++stats_.datagramsIn;
    if (bytes.size() > kMaxDatagram) {
        ++stats_.rejected;
        return;
    }
    auto record = ParseClientRecord(bytes);
    std::uint64_t key = Key(from);
    auto it = peers_.find(key);
    // Acknowledgements of our own records are not charged to the sender: a
    // client that has just been sent a room of 500 users owes 500 of them.
    bool owedAck = it != peers_.end() && record && record->service == kAccountService &&
                   record->code == account::kAck && !record->fields.empty() &&
                   isOutstanding(it->second, record->fields[0]);
    if (!owedAck) {
        // All ports of one address share a budget, so rotating ports gains a
        // flood nothing; each address and port has its own smaller one.
        if (!addressBuckets_[from.ip].take(now, config_.addressRecordsPerSecond, config_.addressBurst) ||
            (it != peers_.end() &&
             !it->second.bucket.take(now, config_.endpointRecordsPerSecond, config_.endpointBurst))) {
            ++stats_.rateLimited;
            return;
        }
    }
    if (!record) {
        ++stats_.rejected;
        return;
    }
    Peer* peer = it == peers_.end() ? nullptr : &it->second;
    // lastHeard on the peer and its session is refreshed only by a parsed record within budget.
    // That keeps the session from timing out in tick's sweep.
    if (peer) {
        peer->lastHeard = now;
        peer->localIp = localIp;
        if (Session* s = sessionOf(*peer)) s->lastHeard = now;
    }
    handleRecord(peer, Source{from, localIp}, *record);
}

std::unordered_map<std::uint64_t, LobbyServer::Peer>::iterator LobbyServer::admitPeer(const UdpAddress& from) {
    // Only a registration or a login makes the server remember an address,
    // and those come slowly (the password budget). When one address or the
    // whole table is full, the address that has been quiet longest without
    // a login makes room.
    std::size_t& fromAddress = peersPerAddress_[from.ip];
    bool addressFull = fromAddress >= config_.maxPeersPerAddress;
    if (addressFull || peers_.size() >= config_.maxPeers) {
        auto oldest = peers_.end();
        for (auto it = peers_.begin(); it != peers_.end(); ++it) {
            const Peer& p = it->second;
            if (p.session != 0 || (addressFull && p.address.ip != from.ip)) continue;
            if (oldest == peers_.end() || static_cast<std::int32_t>(p.lastHeard - oldest->second.lastHeard) < 0)
                oldest = it;
        }
        if (oldest == peers_.end()) return peers_.end();
        forgetPeer(oldest);
    }
    auto it = peers_.emplace(Key(from), Peer{}).first;
    it->second.address = from;
    it->second.lastHeard = clock_.nowMs();
    ++peersPerAddress_[from.ip];
    return it;
}

// Keeps peersPerAddress_ in step and drops the key from the flush and resend sets. It returns the
// next iterator, so sweeps can erase while they walk.
std::unordered_map<std::uint64_t, LobbyServer::Peer>::iterator LobbyServer::forgetPeer(
    std::unordered_map<std::uint64_t, Peer>::iterator it) {
    auto count = peersPerAddress_.find(it->second.address.ip);
    if (count != peersPerAddress_.end() && --count->second == 0) peersPerAddress_.erase(count);
    dirty_.erase(it->first);
    waiting_.erase(it->first);
    return peers_.erase(it);
}

void LobbyServer::handleRecord(Peer* known, const Source& source, const ClientRecord& r) {
    const UdpAddress& from = source.from;
    // The steps run in order: acknowledgements, in-game records, the session check, the password
    // budget, then admission of a new peer. An address is only remembered after it passes the
    // checks and carries a return address.
    if (r.service == kAccountService && r.code == account::kAck) {
        if (known && !r.fields.empty()) acknowledge(*known, r.fields[0]);
        return;
    }
    std::uint64_t key = Key(from);
    // The in-game socket's records need no state of the address.
    if (r.service == kGameService && (r.code == game::kCreate || r.code == game::kEnd || r.code == game::kKeepAlive)) {
        handleHostedGame(source, key, r);
        return;
    }
    bool opens = r.service == kAccountService && (r.code == account::kRegister || r.code == account::kLogin);
    Session* s = known ? sessionOf(*known) : nullptr;
    if (!opens) {
        // Everything else speaks for a logged-in user: its number, address and port must all match.
        auto number = r.fields.empty() ? std::nullopt : ParseInt16(r.fields[0]);
        if (s == nullptr || !number || *number != s->number) {
            ++stats_.rejected;
            return;
        }
    }
    bool hashes = r.service == kAccountService &&
                  (r.code == account::kRegister || r.code == account::kLogin || r.code == account::kFoundGuild ||
                   r.code == account::kJoinGuild || r.code == account::kGuildPassword);
    // A password hash takes milliseconds on purpose: one address cannot ask for many.
    if (hashes && !passwordBuckets_[from.ip].take(clock_.nowMs(), config_.passwordRecordsPerSecond,
                                                  config_.passwordBurst)) {
        ++stats_.rateLimited;
        return;
    }
    // A sender not yet known gets here only with a register or login, since every other record
    // failed the session check.
    if (known == nullptr) {
        if (!r.hasReturnAddress) return void(++stats_.rejected);
        auto admitted = admitPeer(from);
        if (admitted == peers_.end()) return void(++stats_.rateLimited);
        known = &admitted->second;
        known->localIp = source.localIp;
    }
    Peer& peer = *known;
    // A StoreError from a handler is logged and the record dropped.
    try {
        if (r.service == kAccountService) handleAccount(peer, key, r, s);
        else if (r.service == kChatService && s != nullptr) handleChat(r, *s);
        else if (r.service == kGameService && s != nullptr) handleGameService(r, *s);
        else ++stats_.rejected;
    } catch (const StoreError& e) {
        log_.event(std::string("store error: ") + e.what());
    }
}

void LobbyServer::send(Peer& peer, std::int16_t command, const std::vector<std::string>& args) {
    sendTo(peer, peer.clientId, command, args);
}

void LobbyServer::sendTo(Peer& peer, std::int32_t clientId, std::int16_t command, const std::vector<std::string>& args) {
    // The acknowledgement token is drawn at random, so no one who cannot see
    // the datagram can acknowledge it in its addressee's place.
    std::uint32_t token = randombytes_uniform(999999999) + 1;
    std::string text = "*/" + std::to_string(token) + ":/" + std::to_string(nextMessageNumber()) + ":/" +
                       std::to_string(command);
    for (const auto& a : args) text.append(":/").append(a);
    text += ":/" + std::to_string(clientId) + "*/";
    std::uint32_t now = clock_.nowMs();
    // The record joins the peer's batch and unacked, with its first resend due resendFirstMs
    // later. A batch over 1200 bytes goes out at once; otherwise the peer is marked dirty for
    // flushDirty.
    peer.batch += text;
    peer.unacked.push_back(OutRecord{token, std::move(text), now + config_.resendFirstMs, config_.resendFirstMs, 1});
    ++stats_.recordsOut;
    std::uint64_t key = Key(peer.address);
    waiting_.insert(key);
    if (peer.batch.size() > 1200) flush(peer);
    else dirty_.insert(key);
}

// A session whose peer is gone gets nothing.
void LobbyServer::send(const Session& s, std::int16_t command, const std::vector<std::string>& args) {
    auto it = peers_.find(s.peer);
    if (it != peers_.end()) send(it->second, command, args);
}

void LobbyServer::flush(Peer& peer) {
    if (peer.batch.empty()) return;
    socket_.sendFrom(peer.localIp, peer.address, peer.batch);
    ++stats_.datagramsOut;
    peer.batch.clear();
}

bool LobbyServer::isOutstanding(const Peer& peer, std::string_view token) const {
    auto number = ParseInt32(token);
    if (!number) return false;
    for (const OutRecord& r : peer.unacked)
        if (r.token == static_cast<std::uint32_t>(*number)) return true;
    return false;
}

// Removes the first unacked record with this token. An unknown or repeated token changes nothing.
void LobbyServer::acknowledge(Peer& peer, std::string_view token) {
    auto number = ParseInt32(token);
    if (!number) return;
    auto it = std::find_if(peer.unacked.begin(), peer.unacked.end(),
                           [&](const OutRecord& r) { return r.token == static_cast<std::uint32_t>(*number); });
    if (it == peer.unacked.end()) return;
    peer.unacked.erase(it);
    ++stats_.acksIn;
}

std::size_t LobbyServer::unacknowledgedCount() const {
    std::size_t n = 0;
    for (const auto& [key, peer] : peers_) n += peer.unacked.size();
    return n;
}

void LobbyServer::tick() {
    collectPasswordWork();
    storeWork_->collect([this](const std::string& why) { log_.event("store: " + why); });
    collectBus();
    std::uint32_t now = clock_.nowMs();
    // Repeats of what has not been acknowledged, 1 s after sending, then doubling.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        auto p = peers_.find(*it);
        if (p == peers_.end()) {
            it = waiting_.erase(it);
            continue;
        }
        Peer& peer = p->second;
        for (auto r = peer.unacked.begin(); r != peer.unacked.end();) {
            // A signed difference, so due times survive the wrap of the millisecond clock.
            if (static_cast<std::int32_t>(now - r->due) < 0) {
                ++r;
                continue;
            }
            if (r->sends >= config_.resendTries) {
                ++stats_.lostRecords;
                r = peer.unacked.erase(r);
                continue;
            }
            peer.batch += r->text;
            ++stats_.resends;
            ++r->sends;
            r->interval *= 2;
            r->due = now + r->interval;
            if (peer.batch.size() > 1200) flush(peer);
            ++r;
        }
        if (!peer.batch.empty()) dirty_.insert(*it);
        if (peer.unacked.empty()) it = waiting_.erase(it);
        else ++it;
    }

    // The sweep runs at most once a second.
    if (now - lastSweep_ >= 1000) {
        lastSweep_ = now;
        for (auto& slot : sessions_)
            if (slot && now - slot->lastHeard > config_.sessionTimeoutMs) endSession(*slot, "timed out");
        std::vector<std::int32_t> stale;
        for (const auto& [number, g] : games_)
            if (now - g.lastKeepAlive > config_.gameTimeoutMs) stale.push_back(number);  // here or elsewhere
        for (auto number : stale) withdrawGame(number, "keep-alive stopped");
        for (auto it = peers_.begin(); it != peers_.end();) {
            const Peer& p = it->second;
            // A peer without a session, with nothing pending and silent for 60 s, is forgotten.
            bool idle = p.session == 0 && p.unacked.empty() && p.batch.empty() && now - p.lastHeard > 60000;
            it = idle ? forgetPeer(it) : std::next(it);
        }
        for (auto it = recentLogouts_.begin(); it != recentLogouts_.end();)
            it = now - it->second.at > 300000 ? recentLogouts_.erase(it) : std::next(it);
        // These per-address maps are emptied whole once they pass 100000 entries, which also
        // refills every budget in them.
        if (addressBuckets_.size() > 100000) addressBuckets_.clear();
        if (passwordBuckets_.size() > 100000) passwordBuckets_.clear();
        if (boardBuckets_.size() > 100000) boardBuckets_.clear();
        if (accountFailures_.size() > 100000) accountFailures_.clear();
    }

    flushDirty();
}

void LobbyServer::flushDirty() {
    for (auto key : dirty_) {
        auto p = peers_.find(key);
        if (p != peers_.end()) flush(p->second);
    }
    dirty_.clear();
}

// Handles up to maxDatagrams. After each 64th, finished password work is collected and dirty peers
// are flushed. tick always runs at the end.
void LobbyServer::pollSocket(int maxDatagrams) {
    // Acknowledgements, keep-alive answers and finished logins go out between
    // batches, so a burst of datagrams does not hold them back.
    constexpr int kBatch = 64;
    for (int i = 0; i < maxDatagrams; ++i) {
        auto d = socket_.receive();
        if (!d) break;
        handleDatagram(d->from, d->bytes, d->localIp);
        if (i % kBatch == kBatch - 1) {
            collectPasswordWork();
            flushDirty();
        }
    }
    tick();
}

// The room is left and the bus told before the slot is reset, because s lives in that slot and
// reset destroys it. releasedAt_ starts the rest period that drawUserNumber respects.
void LobbyServer::endSession(Session& s, const char* why) {
    leaveRoom(s);
    auto p = peers_.find(s.peer);
    if (p != peers_.end()) {
        p->second.session = 0;
        recentLogouts_[LowerCase(s.name)] = RecentLogout{p->second.address.ip, clock_.nowMs()};
    }
    log_.event("logout " + s.name + " (user " + std::to_string(s.number) + "): " + why);
    BusEvent out;
    out.kind = BusEvent::Kind::LoggedOut;
    out.number = s.number;
    out.name = s.name;
    out.ip = p != peers_.end() ? p->second.address.ip : 0;
    publish(out);
    bus_->release(s.number);
    sessionByName_.erase(LowerCase(s.name));
    releasedAt_[static_cast<std::size_t>(s.number)] = clock_.nowMs();
    sessions_[static_cast<std::size_t>(s.number)].reset();
}

std::int16_t LobbyServer::drawUserNumber() const {
    // At random, so a number cannot be guessed from the order of logins; not
    // one that a user held a few minutes ago, so a late record of that user
    // cannot speak for the next.
    std::uint32_t now = clock_.nowMs();
    auto resting = [&](std::int16_t n) {
        const auto& at = releasedAt_[static_cast<std::size_t>(n)];
        return at && now - *at < kNumberRestMs;
    };
    // 64 random draws from 1..32767 skip numbers used here, used at other servers, or resting. A
    // scan from 1 then returns the first free number that is not resting, or else the first free
    // resting one.
    for (int tries = 0; tries < 64; ++tries) {
        auto n = static_cast<std::int16_t>(randombytes_uniform(32767) + 1);
        if (!sessions_[static_cast<std::size_t>(n)] && !resting(n) && !remote_.contains(n)) return n;
    }
    std::int16_t fallback = 0;
    for (int i = 1; i <= 32767; ++i) {
        auto n = static_cast<std::int16_t>(i);
        if (sessions_[static_cast<std::size_t>(i)] || remote_.contains(n)) continue;
        if (!resting(n)) return n;
        if (fallback == 0) fallback = n;
    }
    return fallback;  // 0: every number is taken
}

bool LobbyServer::inOwnGuild(const Session& s, std::string_view guildField) const {
    // A session without a guild never matches. The field is cleaned and then compared with the
    // session's guild name, ignoring case.
    return s.guildId != 0 && EqualsIgnoreCase(clean(guildField), s.guild);
}

LobbyStatus LobbyServer::status() const {
    LobbyStatus status;
    status.usersOnline = loggedInCount();
    status.listedGames = gameCount();
    for (const Room& room : rooms_) status.rooms.push_back({room.name, room.users.size()});
    return status;
}

}  // namespace tv::server
