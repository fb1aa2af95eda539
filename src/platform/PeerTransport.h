#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// How a message travels to the partner: positions may be lost (the next one replaces
// them); everything else arrives once and in the order it was sent.
enum class PeerDelivery { Unguaranteed, Guaranteed };

enum class PeerSessionState {
    Closed,      // no session
    Connecting,  // a join waits for the host's answer
    Open,        // hosting (alone or with the partner), or joined
    Failed,      // the join timed out, was refused or the session was full
};

struct PeerEvent {
    enum class Kind {
        Message,        // bytes holds one message from the partner
        PartnerJoined,  // the host's session now holds two players
        PartnerLeft,    // the partner closed the session or stopped answering
    };
    Kind kind = Kind::Message;
    std::string bytes;
};

// A session of at most two players: the host opens it at a port, the joiner connects to
// the host's address. Nothing here blocks: `service` moves datagrams, acknowledgements
// and time-outs, and is called every turn (also while a menu pauses the level); the game
// drains what arrived with `poll`.
class PeerTransport {
public:
    static constexpr std::size_t kMaxMessageBytes = 64 * 1024;
    static constexpr int kMaxPlayers = 2;

    virtual ~PeerTransport() = default;

    // Opens a session for one partner at the local port. False (with the reason) when
    // the port cannot be taken or a session is already open.
    virtual bool host(std::uint16_t port, std::string& error) = 0;
    // Starts joining the session at a numeric IPv4 address and port; the state becomes
    // Open or Failed during later `service` calls (a connect time-out of a few seconds).
    virtual bool join(const std::string& hostAddress, std::uint16_t port, std::string& error) = 0;
    virtual PeerSessionState state() const = 0;

    // To the partner; false when there is none or the message is empty or too long.
    virtual bool send(std::string_view bytes, PeerDelivery delivery) = 0;
    virtual void service() = 0;
    virtual std::optional<PeerEvent> poll() = 0;

    // 1 while hosting alone, 2 with the partner, 0 when closed or still connecting.
    virtual int playerCount() const = 0;
    // Leaves the session (telling the partner when it can) and drops what was queued.
    virtual void close() = 0;
};

}  // namespace tv
