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
        PartnerLeft,    // the partner closed the session, stopped answering or was sent away
    };
    Kind kind = Kind::Message;
    // A Message's bytes. A PartnerLeft's is empty when the partner closed the session or
    // stopped answering, and kPartnerFloodedReason when this side sent the partner away for
    // sending more than the session allows; the game shows that text to the player.
    std::string bytes;
};

inline constexpr const char* kPartnerFloodedReason =
    "The other player's game sent too many messages and was disconnected.";

// A session of at most two players: the host opens it at a port, the joiner connects to
// the host's address. Nothing here blocks: `service` moves datagrams, acknowledgements
// and time-outs, and is called every turn (also while a menu pauses the level); the game
// drains what arrived with `poll`. What `send` queues leaves at the next `service`, so a
// turn that services after its sends gets them out within the frame.
class PeerTransport {
public:
    static constexpr std::size_t kMaxMessageBytes = 64 * 1024;
    static constexpr int kMaxPlayers = 2;
    // A join without an answer this long fails (long enough for the handshake's packets to
    // be sent again twice on a lossy link); a partner silent this long has left.
    static constexpr std::uint32_t kConnectTimeoutMs = 5000;
    static constexpr std::uint32_t kSilenceTimeoutMs = 4000;
    // A partner sending more messages than this in a second is sent away: a game sends 60
    // positions and a few other messages a second.
    static constexpr int kMaxMessagesPerSecond = 2000;

    virtual ~PeerTransport() = default;

    // Opens a session for one partner at the local port. False (with the reason) when
    // the port cannot be taken or a session is already open.
    virtual bool host(std::uint16_t port, std::string& error) = 0;
    // Starts joining the session at a numeric IPv4 address and port; the state becomes
    // Open or Failed during later `service` calls (a connect time-out of a few seconds).
    virtual bool join(const std::string& hostAddress, std::uint16_t port, std::string& error) = 0;
    virtual PeerSessionState state() const = 0;
    // The port a host took (the one the system picked when 0 was asked); 0 otherwise.
    virtual std::uint16_t localPort() const = 0;

    // To the partner; false when there is none or the message is empty or too long.
    virtual bool send(std::string_view bytes, PeerDelivery delivery) = 0;
    virtual void service() = 0;
    virtual std::optional<PeerEvent> poll() = 0;

    // 1 while hosting alone or after the partner left, 2 with the partner, 0 when closed,
    // still connecting or failed. After PartnerLeft the session stays Open until `close`.
    virtual int playerCount() const = 0;
    // Leaves the session (telling the partner when it can) and drops what was queued.
    virtual void close() = 0;
};

}  // namespace tv
