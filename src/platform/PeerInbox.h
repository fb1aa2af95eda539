#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "platform/PeerTransport.h"

namespace tv {

// What a peer transport has received and the game has not yet polled, with the bounds
// that tell a flooding partner: more messages in a second than a game sends, or more
// waiting than hours of positions while the game does not poll (a long stay in a menu).
class PeerInbox {
public:
    // Counted per waiting message besides its bytes, so tiny messages are bounded too.
    static constexpr std::size_t kOverheadBytes = 64;
    static constexpr std::size_t kMaxWaitingBytes = 32u << 20;

    // Queues a message from the partner; false when it is one too many (the caller sends
    // the partner away and calls `partnerFlooded`).
    bool deliver(std::string bytes, std::uint32_t nowMs) {
        if (countedSince_ == 0 || nowMs - windowStartMs_ >= 1000) {
            windowStartMs_ = nowMs;
            countedSince_ = 0;
        }
        ++countedSince_;
        const std::size_t cost = bytes.size() + kOverheadBytes;
        if (countedSince_ > PeerTransport::kMaxMessagesPerSecond || waitingBytes_ + cost > kMaxWaitingBytes) {
            return false;
        }
        waitingBytes_ += cost;
        events_.push_back(PeerEvent{PeerEvent::Kind::Message, std::move(bytes)});
        return true;
    }
    void partnerJoined() {
        events_.push_back(PeerEvent{PeerEvent::Kind::PartnerJoined, {}});
        countedSince_ = 0;
    }
    void partnerLeft() { events_.push_back(PeerEvent{PeerEvent::Kind::PartnerLeft, {}}); }
    void partnerFlooded() { events_.push_back(PeerEvent{PeerEvent::Kind::PartnerLeft, kPartnerFloodedReason}); }

    std::optional<PeerEvent> poll() {
        if (events_.empty()) return std::nullopt;
        PeerEvent e = std::move(events_.front());
        events_.pop_front();
        if (e.kind == PeerEvent::Kind::Message) waitingBytes_ -= e.bytes.size() + kOverheadBytes;
        return e;
    }
    void clear() { *this = PeerInbox(); }

private:
    std::deque<PeerEvent> events_;
    std::size_t waitingBytes_ = 0;
    std::uint32_t windowStartMs_ = 0;
    int countedSince_ = 0;
};

// The checks every backend makes on an outgoing message.
inline bool PeerMessageSizeAllowed(std::size_t bytes) { return bytes > 0 && bytes <= PeerTransport::kMaxMessageBytes; }

}  // namespace tv
