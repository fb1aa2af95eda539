#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Clock.h"
#include "platform/udp/UdpSocket.h"
#include "server/ClientRecord.h"
#include "server/LobbyBus.h"
#include "server/PasswordHasher.h"
#include "server/PasswordWork.h"
#include "server/ServerConfig.h"
#include "server/ServerLog.h"
#include "server/StatusPage.h"
#include "server/Store.h"
#include "server/StoreWork.h"

namespace tv::server {

struct ServerStats {
    std::uint64_t datagramsIn = 0;
    std::uint64_t datagramsOut = 0;
    std::uint64_t recordsOut = 0;
    std::uint64_t acksIn = 0;
    std::uint64_t resends = 0;
    std::uint64_t lostRecords = 0;  // given up after every repeat went unacknowledged
    std::uint64_t rateLimited = 0;
    std::uint64_t rejected = 0;  // malformed, oversized, or not the sender's user number
    std::uint64_t passwordQueueFull = 0;  // password work refused as "busy"
    std::uint64_t storeQueueFull = 0;     // requests dropped: too many store calls waiting
};

// The Hearthlink lobby service: accounts, chat rooms, guilds, games and news
// over the lobby's UDP records. Single-threaded: the owner feeds it datagrams
// and calls tick() often (every few milliseconds to every 100 ms). Store
// calls and password hashes run on threads of their own and finish in tick().
// With a bus (servers sharing one PostgreSQL database) the users, rooms,
// private lines and games of the other servers are part of its lobby.
class LobbyServer {
public:
    // bus: null for a server alone.
    LobbyServer(const ServerConfig& config, Store& store, UdpSocket& socket, Clock& clock, ServerLog& log,
                LobbyBus* bus = nullptr);

    // localIp: the address the datagram was sent to, answered from (0: any).
    void handleDatagram(const UdpAddress& from, std::string_view bytes, std::uint32_t localIp = 0);
    // Repeats, time-outs and sending of the records queued since the last call.
    void tick();
    // Reads up to maxDatagrams waiting datagrams, sending what is ready
    // between small batches of them, then ticks.
    void pollSocket(int maxDatagrams = 1024);

    const ServerStats& stats() const { return stats_; }
    std::size_t loggedInCount() const { return sessionByName_.size(); }
    std::size_t remoteUserCount() const { return remote_.size(); }
    std::size_t gameCount() const { return games_.size(); }
    // Counts for the public status page.
    LobbyStatus status() const;
    std::size_t peerCount() const { return peers_.size(); }
    std::size_t unacknowledgedCount() const;

    // Longest text field the server accepts or passes on; longer ones are cut.
    static constexpr std::size_t kMaxText = 400;
    static constexpr std::size_t kMaxDatagram = 2048;
    // A command number no client acts on: it only restarts the client's watchdog.
    static constexpr std::int16_t kHeartbeatCommand = 0;

private:
    struct TokenBucket {
        double tokens = -1;
        std::uint32_t last = 0;
        bool take(std::uint32_t now, double rate, double burst);
        void giveBack(double burst) { tokens = std::min(burst, tokens + 1); }
    };
    struct OutRecord {
        std::uint32_t token;  // field 0, returned by the acknowledgement
        std::string text;
        std::uint32_t due;
        std::uint32_t interval;
        int sends;
    };
    struct Peer {
        UdpAddress address;
        std::uint32_t localIp = 0;  // the server address it speaks to
        std::uint32_t lastHeard = 0;
        std::int16_t session = 0;  // 0: not logged in
        std::int32_t clientId = 0;
        std::vector<OutRecord> unacked;
        std::string batch;
        TokenBucket bucket;
    };
    struct Session {
        std::int16_t number = 0;
        std::int64_t userId = 0;
        std::string name;
        std::string guild;  // as logged in; "Guests" for none
        std::int64_t guildId = 0;
        bool leader = false;
        std::uint64_t peer = 0;
        std::string room;
        std::uint32_t lastHeard = 0;
    };
    struct Room {
        std::string name;
        std::vector<std::int16_t> users;  // here and at other servers
    };
    struct Game {
        std::int32_t number = 0;
        int server = 0;              // the server its host announced it at
        std::vector<std::string> fields;  // command 13's fields 4 to 12
        std::uint64_t host = 0;      // address and port of the in-game socket
        std::string hostName;        // lower-case
        std::uint32_t lastKeepAlive = 0;
    };
    static constexpr std::uint32_t kNumberRestMs = 600000;
    static constexpr std::int32_t kGamesPerServer = 1000000;
    static constexpr std::size_t kStoreQueue = 4096;
    struct RecentLogout {
        std::uint32_t ip;
        std::uint32_t at;
    };

    static std::uint64_t Key(const UdpAddress& a) { return (std::uint64_t{a.ip} << 16) | a.port; }

    // Reliable records.
    void send(Peer& peer, std::int16_t command, const std::vector<std::string>& args);
    void send(const Session& s, std::int16_t command, const std::vector<std::string>& args);
    // A reply addressed to the client id of the record it answers.
    void sendTo(Peer& peer, std::int32_t clientId, std::int16_t command, const std::vector<std::string>& args);
    void flush(Peer& peer);
    void acknowledge(Peer& peer, std::string_view token);
    bool isOutstanding(const Peer& peer, std::string_view token) const;

    // Services.
    // known: the address's entry, if it has one.
    struct Source {
        UdpAddress from;
        std::uint32_t localIp;
    };
    void handleRecord(Peer* known, const Source& source, const ClientRecord& r);
    std::unordered_map<std::uint64_t, Peer>::iterator admitPeer(const UdpAddress& from);
    std::unordered_map<std::uint64_t, Peer>::iterator forgetPeer(std::unordered_map<std::uint64_t, Peer>::iterator it);
    void handleHostedGame(const Source& source, std::uint64_t key, const ClientRecord& r);
    void handleAccount(Peer& peer, std::uint64_t key, const ClientRecord& r, Session* s);
    // Runs work on the store's thread, then what follows with its answer here.
    template <typename Work, typename Then>
    void withStore(Work work, Then then);
    // The session of that number, if it is still the same user's.
    Session* liveSession(std::int16_t number, std::int64_t userId);
    void handleChat(const ClientRecord& r, Session& s);
    void handleGameService(const ClientRecord& r, Session& s);
    void registerUser(Peer& peer, std::uint64_t key, const ClientRecord& r);
    void login(Peer& peer, std::uint64_t key, const ClientRecord& r);

    // A request waiting for its password hash, with what it needs to finish.
    struct PendingPassword {
        enum class Kind { Register, Login, FoundGuild, JoinGuild, GuildPassword } kind = Kind::Register;
        std::uint64_t peer = 0;  // registration and login: the asking address
        UdpAddress from;
        std::int32_t clientId = 0;
        std::int16_t session = 0;  // guild work: the asking session, of userId
        std::int64_t userId = 0;
        std::string userName;
        std::string name;  // user or guild name
        std::string email, realm, abbreviation, logo;
        std::int64_t guildId = 0;
        std::string guildName;
        bool leader = false;
        bool trusted = false;  // a login from the user's last good address
        std::int16_t number = 0;  // a login: the user number being claimed
        int claimTries = 0;
    };
    bool startPasswordWork(PendingPassword pending, std::string_view password, std::string stored);
    void collectPasswordWork();
    void finishPasswordWork(PendingPassword& p, const PasswordWork::Result& result);
    void finishLogin(Peer& peer, const PendingPassword& p, bool passwordOk);
    void claimLogin(Peer& peer, PendingPassword p);
    // Taken for dead by the others while only out of reach: every session is claimed
    // again and told to them anew; one whose user or number went elsewhere meanwhile ends.
    void reclaimSessions();
    void reclaimed(std::int16_t number, LobbyBus::ClaimResult result);
    void openSession(Peer& peer, const PendingPassword& p, std::int16_t number);
    void collectBus();
    void applyBusEvent(const BusEvent& e);
    void applySnapshot(std::vector<RemoteUser> users);
    void forgetRemote(std::int16_t number);
    void enterRoom(Room& room, std::int16_t number, const std::string& name);
    void leaveRoomOf(std::int16_t number, const std::string& roomName);
    void sendToLocal(std::int16_t number, std::int16_t command, const std::vector<std::string>& args);
    void publish(const BusEvent& e);
    // Tells the other servers a user of this one logged in (from `ip`), or entered his room.
    void publishLoggedIn(const Session& s, std::uint32_t ip);
    void publishEntered(const Session& s);
    bool isOnline(const std::string& name) const;
    Room* findRoom(const std::string& name);
    void announceGame(const Game& g);
    Session* askingSession(const PendingPassword& p);
    static PendingPassword guildWork(PendingPassword::Kind kind, const Session& s);
    void flushDirty();
    void foundGuild(const ClientRecord& r, Session& s);
    void joinGuild(const ClientRecord& r, Session& s);
    void changeGuildPassword(const ClientRecord& r, Session& s);
    void chooseRoom(Session& s, const std::string& room);
    void leaveRoom(Session& s);
    void sendNews(Session& s);
    void sendGames(Session& s);
    void sendBoard(Session& s);
    void sendMembers(Session& s);
    void postBoard(const ClientRecord& r, Session& s);
    void expel(const ClientRecord& r, Session& s);
    void createGame(const Source& source, std::uint64_t key, const ClientRecord& r);
    void withdrawGame(std::int32_t number, const char* why);
    void keepGame(const Game& g);
    void endSession(Session& s, const char* why);

    Session* sessionOf(const Peer& peer);
    bool inOwnGuild(const Session& s, std::string_view guildField) const;
    std::string clean(std::string_view field) const;
    std::int32_t nextMessageNumber();
    std::int16_t drawUserNumber() const;

    const ServerConfig& config_;
    Store& store_;
    UdpSocket& socket_;
    Clock& clock_;
    ServerLog& log_;
    PasswordHasher hasher_;
    std::unique_ptr<PasswordWork> passwordWork_;  // after hasher_: its workers use it
    LocalBus localBus_;
    LobbyBus* bus_;
    std::unique_ptr<StoreWork> storeWork_;  // last of these: its answers use the others
    std::unordered_map<std::uint64_t, PendingPassword> pendingClaims_;  // logins waiting for their number
    std::unordered_map<std::uint64_t, std::int16_t> pendingReclaims_;  // sessions claimed again
    std::uint64_t nextClaim_ = 1;
    // Users logged in at the other servers, by user number and lower-case name.
    std::unordered_map<std::int16_t, RemoteUser> remote_;
    std::unordered_map<std::string, std::int16_t> remoteByName_;
    std::unordered_map<std::uint64_t, PendingPassword> pendingPasswords_;
    std::uint64_t nextPasswordJob_ = 1;
    std::unordered_map<std::string, TokenBucket> accountFailures_;  // by lower-case user name
    std::unordered_map<std::string, std::uint32_t> lastGoodAddress_;
    ServerStats stats_;

    std::unordered_map<std::uint64_t, Peer> peers_;
    std::unordered_map<std::uint32_t, std::size_t> peersPerAddress_;
    std::unordered_map<std::uint32_t, TokenBucket> addressBuckets_;
    std::unordered_map<std::uint32_t, TokenBucket> passwordBuckets_;
    std::unordered_map<std::int64_t, TokenBucket> boardBuckets_;  // by user id
    std::unordered_set<std::uint64_t> dirty_;    // peers with a batch to send
    std::unordered_set<std::uint64_t> waiting_;  // peers with unacknowledged records
    std::vector<std::optional<Session>> sessions_;
    std::vector<std::optional<std::uint32_t>> releasedAt_;  // by user number: when last given back
    std::unordered_map<std::string, std::int16_t> sessionByName_;  // lower-case name
    std::vector<Room> rooms_;
    std::map<std::int32_t, Game> games_;
    std::int32_t nextGame_ = 1;  // within this server's range of numbers
    std::int32_t nextMessage_ = 1;
    std::unordered_map<std::string, RecentLogout> recentLogouts_;
    std::uint32_t lastSweep_ = 0;
};

template <typename Work, typename Then>
void LobbyServer::withStore(Work work, Then then) {
    bool taken = storeWork_->submit([work = std::move(work), then = std::move(then)](Store& store) mutable {
        auto answer = work(store);
        return StoreWork::Then([then = std::move(then), answer = std::move(answer)]() mutable { then(std::move(answer)); });
    });
    if (!taken) {
        ++stats_.storeQueueFull;
        log_.event("store busy: a request was dropped");
    }
}

}  // namespace tv::server
