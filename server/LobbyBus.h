#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::server {

// What one lobby server tells the others sharing its database: who logs in
// and out, enters and leaves rooms, says what, and which games are listed.
struct BusEvent {
    enum class Kind : char {
        LoggedIn = 'I',
        LoggedOut = 'O',
        Entered = 'E',
        Left = 'L',
        Chat = 'C',
        Private = 'P',
        Game = 'G',      // listed, or still kept alive by its host
        GameGone = 'W',
        Expel = 'X',     // id: the user, guild: the guild
        ServerGone = 'S',  // id: the server
    };
    Kind kind = Kind::Chat;
    int server = 0;            // where it comes from
    std::int16_t number = 0;   // the user (for a private line: the addressee)
    std::int64_t id = 0;       // user id, game number or server
    std::int64_t guild = 0;
    std::uint32_t ip = 0;      // a logged-in user's address
    std::string name;          // user name, speaker label or game host
    std::string room;
    std::string text;
    std::vector<std::string> fields;  // a game's announcement

    bool operator==(const BusEvent&) const = default;
};

// Length-prefixed fields: no text a client sends can pass for another field.
std::string EncodeBusEvent(const BusEvent& e);
std::optional<BusEvent> DecodeBusEvent(std::string_view text);

// A user logged in at another server, as a server learns on starting or
// after losing the bus for a while.
struct RemoteUser {
    std::int16_t number = 0;
    std::int64_t userId = 0;
    std::string name;
    std::uint32_t ip = 0;
    std::string room;
    int server = 0;
};

// The link between lobby servers that share one database. Alone (SQLite),
// a server has the LocalBus: it is server 0, every login claim succeeds and
// nothing is sent anywhere. Called only from the lobby's thread.
class LobbyBus {
public:
    virtual ~LobbyBus() = default;
    virtual int serverId() const = 0;
    virtual void publish(const BusEvent& event) = 0;
    // What the other servers said since the last call, in the order said.
    virtual std::vector<BusEvent> takeEvents() = 0;
    // Everyone logged in elsewhere, when the list was read afresh.
    virtual std::optional<std::vector<RemoteUser>> takeSnapshot() = 0;

    // Claims a user number for a user, at most once across all servers.
    struct Claim {
        std::uint64_t id = 0;  // the caller's
        std::int16_t number = 0;
        std::int64_t userId = 0;
        std::string name;
        std::uint32_t ip = 0;
    };
    enum class ClaimResult { Claimed, UserLoggedIn, NumberTaken, Unavailable };
    struct ClaimAnswer {
        std::uint64_t id = 0;
        ClaimResult result = ClaimResult::Claimed;
    };
    virtual void claim(const Claim& claim) = 0;
    virtual std::vector<ClaimAnswer> takeClaimAnswers() = 0;
    virtual void release(std::int16_t number) = 0;
    virtual void setRoom(std::int16_t number, const std::string& room) = 0;
    // Problems and recoveries worth a log line.
    virtual std::vector<std::string> takeNotes() { return {}; }
    // True once after the others took this server for dead while it was only out of
    // reach: its users' sessions were dropped from the shared list, and it claims them
    // again.
    virtual bool takeTakenForDead() { return false; }
};

class LocalBus : public LobbyBus {
public:
    int serverId() const override { return 0; }
    void publish(const BusEvent&) override {}
    std::vector<BusEvent> takeEvents() override { return {}; }
    std::optional<std::vector<RemoteUser>> takeSnapshot() override { return std::nullopt; }
    void claim(const Claim& c) override { answers_.push_back({c.id, ClaimResult::Claimed}); }
    std::vector<ClaimAnswer> takeClaimAnswers() override {
        std::vector<ClaimAnswer> out;
        out.swap(answers_);
        return out;
    }
    void release(std::int16_t) override {}
    void setRoom(std::int16_t, const std::string&) override {}

private:
    std::vector<ClaimAnswer> answers_;
};

}  // namespace tv::server
