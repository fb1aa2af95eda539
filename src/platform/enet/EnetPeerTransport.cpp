#include "platform/enet/EnetPeerTransport.h"

#include <cstdlib>
#include <string_view>

#include "platform/Ipv4Text.h"

namespace tv {
namespace {

constexpr std::size_t kChannels = 2;
constexpr enet_uint8 kGuaranteedChannel = 0;
constexpr enet_uint8 kUnguaranteedChannel = 1;
// Sent with a connect: a host refuses other programs and other versions of the session.
constexpr enet_uint32 kSessionProtocol = 0x54560001;
// Sent with a disconnect, so the joiner of a full session knows.
enum DisconnectReason : enet_uint32 { kLeft = 0, kFull = 1, kFlooded = 2, kNotOurs = 3 };
// ENet accepts every connect it has a free slot for; a joiner is in the session only
// once the host's first guaranteed packet, this one, has arrived.
constexpr std::string_view kWelcome = "welcome";

constexpr enet_uint32 kPingIntervalMs = 500;
// An idle peer is pinged every interval; the ping unanswered this long more ends it.
constexpr enet_uint32 kUnansweredMs = PeerTransport::kSilenceTimeoutMs - kPingIntervalMs;
constexpr std::uint32_t kLeavingMs = 2000;
// One service handles at most this many events, so a burst cannot hold the turn.
constexpr int kMaxEventsPerService = 4096;
// Pieces of messages being put together, per peer.
constexpr std::size_t kMaxWaitingData = 4 * PeerTransport::kMaxMessageBytes;

bool EnetReady() {
    static const bool ready = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ready;
}

ENetHost* MakeHost(const ENetAddress* address, std::size_t peers) {
    ENetHost* h = enet_host_create(address, peers, kChannels, 0, 0);
    if (h) {
        h->maximumPacketSize = PeerTransport::kMaxMessageBytes;
        h->maximumWaitingData = kMaxWaitingData;
    }
    return h;
}

void SetTimeouts(ENetPeer* peer) {
    enet_peer_ping_interval(peer, kPingIntervalMs);
    enet_peer_timeout(peer, 0, kUnansweredMs / 2, kUnansweredMs);
}

// ENet drops unreliable packets when round trips vary, which on a quiet link (loopback,
// a LAN) throws away a few positions in a hundred for nothing. A session sends a few
// kilobytes a second: it never needs throttling.
void NeverThrottle(ENetPeer* peer) {
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}

// Sends what is queued once, tells every peer goodbye and frees the host.
void DestroyHost(ENetHost* h) {
    enet_host_flush(h);
    for (std::size_t k = 0; k < h->peerCount; ++k) {
        if (h->peers[k].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&h->peers[k], kLeft);
    }
    enet_host_destroy(h);
}

}  // namespace

EnetPeerTransport::~EnetPeerTransport() {
    close();
    finishLeaving();
}

std::uint32_t EnetPeerTransport::nowMs() const {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

bool EnetPeerTransport::canStart(std::string& error) {
    if (state_ == PeerSessionState::Open || state_ == PeerSessionState::Connecting) {
        error = "a session is already open";
        return false;
    }
    if (!EnetReady()) {
        error = "the network library could not start";
        return false;
    }
    close();
    finishLeaving();  // it may hold the port
    return true;
}

bool EnetPeerTransport::host(std::uint16_t port, std::string& error) {
    if (!canStart(error)) return false;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    host_ = MakeHost(&address, kMaxPlayers);
    if (!host_) {
        error = "the port " + std::to_string(port) + " cannot be taken";
        return false;
    }
    hosting_ = true;
    localPort_ = host_->address.port;
    state_ = PeerSessionState::Open;
    return true;
}

bool EnetPeerTransport::join(const std::string& hostAddress, std::uint16_t port, std::string& error) {
    const auto ip = ParseIpv4(hostAddress);
    if (!ip || port == 0) {
        error = "the host address " + hostAddress + ":" + std::to_string(port) + " is not a numeric IPv4 address and port";
        return false;
    }
    if (!canStart(error)) return false;
    host_ = MakeHost(nullptr, 1);
    if (!host_) {
        error = "no local port for the session";
        return false;
    }
    ENetAddress address{};
    address.host = htonl(*ip);
    address.port = port;
    partner_ = enet_host_connect(host_, &address, kChannels, kSessionProtocol);
    if (!partner_) {
        close();
        error = "the session could not be joined";
        return false;
    }
    SetTimeouts(partner_);
    state_ = PeerSessionState::Connecting;
    connectStartMs_ = nowMs();
    return true;
}

bool EnetPeerTransport::send(std::string_view bytes, PeerDelivery delivery) {
    if (state_ != PeerSessionState::Open || !partner_ || !PeerMessageSizeAllowed(bytes.size())) return false;
    const bool guaranteed = delivery == PeerDelivery::Guaranteed;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                            guaranteed ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
    if (!packet) return false;
    if (enet_peer_send(partner_, guaranteed ? kGuaranteedChannel : kUnguaranteedChannel, packet) < 0) {
        enet_packet_destroy(packet);
        return false;
    }
    // Out now rather than at the next service, a frame later: the partner's avatar
    // should move on the frame after the position was sent.
    enet_host_flush(host_);
    return true;
}

void EnetPeerTransport::service() {
    serviceLeaving();
    if (!host_) return;
    ENetEvent e;
    for (int n = 0; n < kMaxEventsPerService && host_ && enet_host_service(host_, &e, 0) > 0; ++n) handle(e);
    if (state_ == PeerSessionState::Connecting && nowMs() - connectStartMs_ >= kConnectTimeoutMs) fail();
    if (host_) enet_host_flush(host_);
}

void EnetPeerTransport::handle(const ENetEvent& e) {
    switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT:
        if (hosting_) {
            if (partner_ || e.data != kSessionProtocol) {
                enet_peer_disconnect(e.peer, partner_ ? kFull : kNotOurs);
                return;
            }
            partner_ = e.peer;
            SetTimeouts(partner_);
            NeverThrottle(partner_);
            ENetPacket* welcome = enet_packet_create(kWelcome.data(), kWelcome.size(), ENET_PACKET_FLAG_RELIABLE);
            if (welcome && enet_peer_send(partner_, kGuaranteedChannel, welcome) < 0) enet_packet_destroy(welcome);
            inbox_.partnerJoined();
        } else if (e.peer == partner_) {
            NeverThrottle(partner_);
        }
        return;
    case ENET_EVENT_TYPE_RECEIVE: {
        std::string bytes(reinterpret_cast<const char*>(e.packet->data), e.packet->dataLength);
        enet_packet_destroy(e.packet);
        if (e.peer != partner_) return;
        if (state_ == PeerSessionState::Connecting) {
            // Unguaranteed messages sent before the welcome arrived are dropped.
            if (e.channelID != kGuaranteedChannel) return;
            if (bytes == kWelcome) {
                state_ = PeerSessionState::Open;
            } else {
                enet_peer_disconnect_now(partner_, kNotOurs);
                fail();
            }
            return;
        }
        if (!inbox_.deliver(std::move(bytes), nowMs())) {
            enet_peer_disconnect_now(partner_, kFlooded);
            partner_ = nullptr;
            inbox_.partnerFlooded();
        }
        return;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
        if (e.peer != partner_) return;
        if (state_ == PeerSessionState::Connecting) {
            fail();
        } else {
            partner_ = nullptr;
            inbox_.partnerLeft();
        }
        return;
    case ENET_EVENT_TYPE_NONE:
        return;
    }
}

void EnetPeerTransport::fail() {
    close();
    state_ = PeerSessionState::Failed;
}

int EnetPeerTransport::playerCount() const {
    if (state_ != PeerSessionState::Open) return 0;
    return partner_ ? 2 : 1;
}

void EnetPeerTransport::close() {
    inbox_.clear();
    if (host_) {
        if (partner_ && state_ == PeerSessionState::Open) {
            // Messages sent before the goodbye still arrive before it.
            finishLeaving();
            enet_peer_disconnect_later(partner_, kLeft);
            leaving_ = host_;
            leavingSinceMs_ = nowMs();
        } else {
            DestroyHost(host_);
        }
    }
    host_ = nullptr;
    partner_ = nullptr;
    hosting_ = false;
    localPort_ = 0;
    state_ = PeerSessionState::Closed;
}

EnetPeerTransport::Traffic EnetPeerTransport::traffic() const {
    if (!host_) return {};
    return {host_->totalSentData, host_->totalSentPackets, host_->totalReceivedData, host_->totalReceivedPackets};
}

void EnetPeerTransport::resetTraffic() {
    if (!host_) return;
    host_->totalSentData = host_->totalSentPackets = 0;
    host_->totalReceivedData = host_->totalReceivedPackets = 0;
}

void EnetPeerTransport::serviceLeaving() {
    if (!leaving_) return;
    bool gone = false;
    ENetEvent e;
    for (int n = 0; n < kMaxEventsPerService && enet_host_service(leaving_, &e, 0) > 0; ++n) {
        if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
        if (e.type == ENET_EVENT_TYPE_DISCONNECT) gone = true;
    }
    if (gone || nowMs() - leavingSinceMs_ >= kLeavingMs) finishLeaving();
}

void EnetPeerTransport::finishLeaving() {
    if (!leaving_) return;
    DestroyHost(leaving_);
    leaving_ = nullptr;
}

}  // namespace tv
