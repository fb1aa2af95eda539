#pragma once
#include <enet/enet.h>

#include <chrono>
#include <cstdint>

#include "platform/PeerInbox.h"
#include "platform/PeerTransport.h"

namespace tv {

// PeerTransport on ENet over UDP: channel 0 carries Guaranteed messages (reliable,
// ordered), channel 1 Unguaranteed ones (unreliable; a late one older than the last
// arrived is dropped). The host takes two peer slots, one for the partner and one to
// turn a third player away. Messages leave at the next `service`; call it after the
// turn's sends so they go in the same frame.
class EnetPeerTransport : public PeerTransport {
public:
    EnetPeerTransport() = default;
    ~EnetPeerTransport() override;
    EnetPeerTransport(const EnetPeerTransport&) = delete;
    EnetPeerTransport& operator=(const EnetPeerTransport&) = delete;

    bool host(std::uint16_t port, std::string& error) override;
    bool join(const std::string& hostAddress, std::uint16_t port, std::string& error) override;
    PeerSessionState state() const override { return state_; }
    std::uint16_t localPort() const override { return hosting_ ? localPort_ : 0; }
    bool send(std::string_view bytes, PeerDelivery delivery) override;
    void service() override;
    std::optional<PeerEvent> poll() override { return inbox_.poll(); }
    int playerCount() const override;
    void close() override;

    // What this side has sent and received since the session opened or the last reset:
    // UDP payload bytes (ENet's headers and acknowledgements included) and datagrams.
    struct Traffic {
        std::uint64_t sentBytes = 0, sentDatagrams = 0, receivedBytes = 0, receivedDatagrams = 0;
    };
    Traffic traffic() const;
    void resetTraffic();

private:
    bool canStart(std::string& error);
    void handle(const ENetEvent& e);
    void fail();
    // A closed session's last messages and goodbye still on their way, for a short while.
    void serviceLeaving();
    void finishLeaving();
    std::uint32_t nowMs() const;

    ENetHost* host_ = nullptr;
    ENetPeer* partner_ = nullptr;  // the partner, or the host a join waits for
    PeerSessionState state_ = PeerSessionState::Closed;
    bool hosting_ = false;
    std::uint16_t localPort_ = 0;
    std::uint32_t connectStartMs_ = 0;
    PeerInbox inbox_;
    ENetHost* leaving_ = nullptr;
    std::uint32_t leavingSinceMs_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tv
