#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <random>

#include "platform/Clock.h"
#include "platform/PeerInbox.h"
#include "platform/PeerTransport.h"

namespace tv {

class LoopbackPeerTransport;

// The in-memory network loopback transports meet in: hosts listen at made-up ports, and
// any numeric address reaches them. Time comes from the given clock, so a test decides
// when a silent partner has been silent long enough. It must outlive its transports.
class LoopbackPeerNetwork {
public:
    explicit LoopbackPeerNetwork(Clock& clock, std::uint32_t seed = 1) : clock_(clock), random_(seed) {}
    LoopbackPeerNetwork(const LoopbackPeerNetwork&) = delete;
    LoopbackPeerNetwork& operator=(const LoopbackPeerNetwork&) = delete;

    // The share (0 to 1) of Unguaranteed messages lost on the way.
    void setUnguaranteedLoss(double share) { loss_ = share; }

private:
    friend class LoopbackPeerTransport;
    bool loses() { return loss_ > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < loss_; }

    Clock& clock_;
    std::mt19937 random_;
    double loss_ = 0;
    std::map<std::uint16_t, LoopbackPeerTransport*> hosts_;
    std::uint16_t nextFreePort_ = 49152;
};

// A PeerTransport whose partner is another object of the same network. What one side
// sends waits on the way until the other side's `service`, as datagrams would.
class LoopbackPeerTransport : public PeerTransport {
public:
    explicit LoopbackPeerTransport(LoopbackPeerNetwork& network) : network_(network) {}
    ~LoopbackPeerTransport() override { close(); }
    LoopbackPeerTransport(const LoopbackPeerTransport&) = delete;
    LoopbackPeerTransport& operator=(const LoopbackPeerTransport&) = delete;

    bool host(std::uint16_t port, std::string& error) override;
    bool join(const std::string& hostAddress, std::uint16_t port, std::string& error) override;
    PeerSessionState state() const override { return state_; }
    std::uint16_t localPort() const override { return hosting_ ? port_ : 0; }
    bool send(std::string_view bytes, PeerDelivery delivery) override;
    void service() override;
    std::optional<PeerEvent> poll() override { return inbox_.poll(); }
    int playerCount() const override;
    void close() override;

private:
    void link(LoopbackPeerTransport& partner);
    // Ends the link on both sides: this side hears `flooded` as its reason, the partner
    // hears that this side left.
    void unlink(bool flooded);

    LoopbackPeerNetwork& network_;
    PeerSessionState state_ = PeerSessionState::Closed;
    bool hosting_ = false;
    std::uint16_t port_ = 0;  // the host's own port, or the port a join asks for
    LoopbackPeerTransport* partner_ = nullptr;
    std::deque<PeerEvent> onTheWay_;  // sent to this side, not yet serviced
    PeerInbox inbox_;
    std::uint32_t lastServicedMs_ = 0;
};

}  // namespace tv
