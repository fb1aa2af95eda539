#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

#include "server/LobbyBus.h"
#include "server/PgConnection.h"

namespace tv::server {

// Lobby servers sharing one PostgreSQL database: LISTEN/NOTIFY carries the
// events, the lobby_sessions table keeps each user logged in at one server at
// most, and lobby_servers their heartbeats. One thread with its own
// connection does all of it, so the lobby's thread never waits for the
// database. When the connection is lost it connects again, reads afresh who
// is logged in elsewhere, and sends what was said meanwhile.
class PostgresBus : public LobbyBus {
public:
    // Connects, takes a server number and starts; throws StoreError.
    PostgresBus(const std::string& conninfo, std::chrono::milliseconds peerTimeout);
    ~PostgresBus() override;
    PostgresBus(const PostgresBus&) = delete;
    PostgresBus& operator=(const PostgresBus&) = delete;

    int serverId() const override { return serverId_; }
    void publish(const BusEvent& event) override;
    std::vector<BusEvent> takeEvents() override;
    std::optional<std::vector<RemoteUser>> takeSnapshot() override;
    void claim(const Claim& claim) override;
    std::vector<ClaimAnswer> takeClaimAnswers() override;
    void release(std::int16_t number) override;
    void setRoom(std::int16_t number, const std::string& room) override;
    std::vector<std::string> takeNotes() override;
    bool takeTakenForDead() override;

    // Events waiting to go out; beyond this many the oldest are dropped.
    static constexpr std::size_t kMaxQueued = 20000;
    // Messages waiting to go out now.
    std::size_t backlog() const;

private:
    struct Release {
        std::int16_t number;
    };
    struct Room {
        std::int16_t number;
        std::string room;
    };
    using Op = std::variant<BusEvent, Claim, Release, Room>;

    void enqueue(Op op);
    void loop();
    void runOp(const Op& op);
    void join();          // server number, LISTEN, who is logged in elsewhere
    void heartbeat();
    void beatIfDue(std::chrono::steady_clock::time_point& nextBeat);
    void receive(int waitMs);
    bool takeNotifications();
    void note(std::string text);

    std::unique_ptr<PgConnection> db_;
    std::chrono::milliseconds peerTimeout_;
    int serverId_ = 0;
    int wakeFd_ = -1;

    mutable std::mutex mutex_;
    std::deque<Op> ops_;
    std::vector<BusEvent> events_;
    std::optional<std::vector<RemoteUser>> snapshot_;
    std::vector<ClaimAnswer> answers_;
    std::vector<std::string> notes_;
    bool takenForDead_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tv::server
