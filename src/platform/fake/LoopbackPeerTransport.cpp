/*
 * Lets two transports of one LoopbackPeerNetwork talk without sockets. Hosting claims a port in
 * the network's map; joining only records the port, and the join is settled at the joiner's next
 * service. Sent messages and join or leave notices queue on the receiver's onTheWay_ and reach its
 * inbox only when the receiver services. Each service stamps the time so the partner can tell when
 * this side has gone silent.
 */
#include "platform/fake/LoopbackPeerTransport.h"

#include "platform/Ipv4Text.h"

namespace tv {

namespace {
bool Idle(PeerSessionState s) { return s == PeerSessionState::Closed || s == PeerSessionState::Failed; }
}  // namespace

bool LoopbackPeerTransport::host(std::uint16_t port, std::string& error) {
    if (!Idle(state_)) {
        error = "a session is already open";
        return false;
    }
    if (port == 0) {
        while (network_.hosts_.count(network_.nextFreePort_) > 0) ++network_.nextFreePort_;
        port = network_.nextFreePort_++;
    }
    if (network_.hosts_.count(port) > 0) {
        error = "the port " + std::to_string(port) + " is taken";
        return false;
    }
    close();
    network_.hosts_[port] = this;
    hosting_ = true;
    port_ = port;
    state_ = PeerSessionState::Open;
    lastServicedMs_ = network_.clock_.nowMs();
    return true;
}

bool LoopbackPeerTransport::join(const std::string& hostAddress, std::uint16_t port, std::string& error) {
    if (!Idle(state_)) {
        error = "a session is already open";
        return false;
    }
    if (!ParseIpv4(hostAddress) || port == 0) {
        error = "the host address " + hostAddress + ":" + std::to_string(port) + " is not a numeric IPv4 address and port";
        return false;
    }
    close();
    // The address has only been checked; the port alone picks the host when service runs.
    port_ = port;
    state_ = PeerSessionState::Connecting;
    return true;
}

bool LoopbackPeerTransport::send(std::string_view bytes, PeerDelivery delivery) {
    if (!partner_ || !PeerMessageSizeAllowed(bytes.size())) return false;
    // A lost message still reports success, so the sender cannot tell it was dropped.
    if (delivery == PeerDelivery::Unguaranteed && network_.loses()) return true;
    partner_->onTheWay_.push_back(PeerEvent{PeerEvent::Kind::Message, std::string(bytes)});
    return true;
}

void LoopbackPeerTransport::service() {
    const std::uint32_t now = network_.clock_.nowMs();
    lastServicedMs_ = now;
    if (state_ == PeerSessionState::Connecting) {
        // The host answers at once: there, or full, or not listening.
        const auto found = network_.hosts_.find(port_);
        // A host that already has a partner refuses a second joiner, and the joiner ends in
        // Failed.
        if (found == network_.hosts_.end() || found->second->partner_) {
            state_ = PeerSessionState::Failed;
            port_ = 0;
            return;
        }
        link(*found->second);
    }
    while (!onTheWay_.empty()) {
        PeerEvent e = std::move(onTheWay_.front());
        onTheWay_.pop_front();
        if (e.kind == PeerEvent::Kind::PartnerJoined) {
            inbox_.partnerJoined();
        } else if (e.kind == PeerEvent::Kind::PartnerLeft) {
            inbox_.partnerLeft();
        } else if (!inbox_.deliver(std::move(e.bytes), now) && partner_) {
            unlink(true);
        }
    }
    // The partner's stamp is compared, so a partner that stops calling service is dropped after
    // kSilenceTimeoutMs of this side's clock.
    if (partner_ && now - partner_->lastServicedMs_ >= kSilenceTimeoutMs) unlink(false);
}

int LoopbackPeerTransport::playerCount() const {
    if (state_ != PeerSessionState::Open) return 0;
    return partner_ ? 2 : 1;
}

void LoopbackPeerTransport::close() {
    if (partner_) {
        partner_->onTheWay_.push_back(PeerEvent{PeerEvent::Kind::PartnerLeft, {}});
        partner_->partner_ = nullptr;
        partner_ = nullptr;
    }
    // Only a hosting side frees its port; a joiner's port_ names the host's port.
    if (hosting_) network_.hosts_.erase(port_);
    hosting_ = false;
    port_ = 0;
    state_ = PeerSessionState::Closed;
    onTheWay_.clear();
    inbox_.clear();
}

void LoopbackPeerTransport::link(LoopbackPeerTransport& hostSide) {
    partner_ = &hostSide;
    hostSide.partner_ = this;
    hostSide.onTheWay_.push_back(PeerEvent{PeerEvent::Kind::PartnerJoined, {}});
    state_ = PeerSessionState::Open;
    // Both stamps restart here; otherwise a host that had not serviced for a while would count as
    // silent at the joiner's first check.
    lastServicedMs_ = hostSide.lastServicedMs_ = network_.clock_.nowMs();
}

void LoopbackPeerTransport::unlink(bool flooded) {
    partner_->onTheWay_.push_back(PeerEvent{PeerEvent::Kind::PartnerLeft, {}});
    partner_->partner_ = nullptr;
    partner_ = nullptr;
    onTheWay_.clear();  // the rest came from the partner that is gone
    if (flooded) {
        inbox_.partnerFlooded();
    } else {
        inbox_.partnerLeft();
    }
}

}  // namespace tv
