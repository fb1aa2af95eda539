// The bounds that tell a flooding partner from a busy one.
#include <gtest/gtest.h>

#include <string>

#include "platform/PeerInbox.h"

namespace tv {
namespace {

TEST(PeerInbox, MoreMessagesInASecondThanTheBoundAreRefused) {
    PeerInbox inbox;
    // The stamps stay within 5000 to 5999, one second, so the bound is filled and one more message
    // is refused.
    for (int i = 0; i < PeerTransport::kMaxMessagesPerSecond; ++i) ASSERT_TRUE(inbox.deliver("p", 5000 + i % 1000));
    EXPECT_FALSE(inbox.deliver("p", 5999));
    // A new second starts a new count; so does a partner that joins again.
    PeerInbox later;
    for (int i = 0; i < PeerTransport::kMaxMessagesPerSecond; ++i) ASSERT_TRUE(later.deliver("p", 5000));
    // Stamp 6000 starts a new second, so the next message is accepted. In the second inbox,
    // partnerJoined resets the count within the same second, from 9000 to 9001.
    EXPECT_TRUE(later.deliver("p", 6000));
    for (int i = 0; i < PeerTransport::kMaxMessagesPerSecond; ++i) ASSERT_TRUE(inbox.deliver("p", 9000));
    inbox.partnerJoined();
    EXPECT_TRUE(inbox.deliver("p", 9001));
}

TEST(PeerInbox, WaitingBytesAreBoundedUntilTheGamePolls) {
    PeerInbox inbox;
    const std::string largest(PeerTransport::kMaxMessageBytes, 'x');
    // fit is how many largest messages, each with its per-message overhead, fit in
    // kMaxWaitingBytes. Stamps 1000 ms apart keep the rate bound out of play.
    const std::size_t fit = PeerInbox::kMaxWaitingBytes / (largest.size() + PeerInbox::kOverheadBytes);
    std::uint32_t now = 0;
    for (std::size_t i = 0; i < fit; ++i) ASSERT_TRUE(inbox.deliver(largest, now += 1000));
    EXPECT_FALSE(inbox.deliver(largest, now += 1000));
    // Polling one event frees its bytes, so another largest message fits again.
    ASSERT_TRUE(inbox.poll());
    EXPECT_TRUE(inbox.deliver(largest, now += 1000));
}

TEST(PeerInbox, EventsComeOutInTheOrderTheyCame) {
    PeerInbox inbox;
    inbox.partnerJoined();
    ASSERT_TRUE(inbox.deliver("hello", 0));
    // The flood departure is queued behind the message already waiting and carries
    // kPartnerFloodedReason as its bytes.
    inbox.partnerFlooded();
    auto joined = inbox.poll(), message = inbox.poll(), left = inbox.poll();
    ASSERT_TRUE(joined && message && left);
    EXPECT_EQ(joined->kind, PeerEvent::Kind::PartnerJoined);
    EXPECT_EQ(message->bytes, "hello");
    EXPECT_EQ(left->kind, PeerEvent::Kind::PartnerLeft);
    EXPECT_EQ(left->bytes, kPartnerFloodedReason);
    EXPECT_FALSE(inbox.poll());
}

}  // namespace
}  // namespace tv
