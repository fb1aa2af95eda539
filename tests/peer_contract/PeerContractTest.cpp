// What every PeerTransport does, checked on the loopback pair and on ENet over loopback
// alike: joining, messages both ways and in order, a lossy link, departures by close and
// by silence, a full session, size limits, a join nobody answers, and a flooding partner.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/enet/EnetPeerTransport.h"
#include "platform/fake/LoopbackPeerTransport.h"
#include "support/LossyUdpRelay.h"
#include "support/ManualClock.h"

namespace tv {
namespace {

using Kind = PeerEvent::Kind;

// One transport kind under test and the way its time passes.
class Backend {
public:
    // Every wait in the tests goes through pass. Loopback time therefore moves only when the tests
    // advance a manual clock, while ENet runs in real time.
    virtual ~Backend() = default;
    virtual std::unique_ptr<PeerTransport> make() = 0;
    virtual void pass(std::uint32_t ms) = 0;
    // The port a joiner dials to reach `host` over a link losing `share` of what it carries.
    virtual std::uint16_t lossyRoute(const PeerTransport& host, double share) = 0;
};

class LoopbackBackend : public Backend {
public:
    // Every transport this backend makes is built on the same network_, which is how a host and
    // joiner from one backend reach each other.
    std::unique_ptr<PeerTransport> make() override { return std::make_unique<LoopbackPeerTransport>(network_); }
    // Advancing the clock runs nothing by itself; transports act only when serviced.
    void pass(std::uint32_t ms) override { clock_.advance(ms); }
    // There is no relay here: loss is set on the network for unguaranteed messages only, and the
    // joiner dials the host's own port.
    std::uint16_t lossyRoute(const PeerTransport& host, double share) override {
        network_.setUnguaranteedLoss(share);
        return host.localPort();
    }

private:
    // clock_ is declared before network_, so it is constructed first and already exists when
    // network_ is given it.
    ManualClock clock_;
    LoopbackPeerNetwork network_{clock_};
};

class EnetBackend : public Backend {
public:
    std::unique_ptr<PeerTransport> make() override { return std::make_unique<EnetPeerTransport>(); }
    // Real sockets need real time to pass, so every runUntil step on this backend is a real sleep.
    void pass(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // The joiner dials the relay's port instead of the host's. Assigning relay_ destroys any
    // earlier relay.
    std::uint16_t lossyRoute(const PeerTransport& host, double share) override {
        relay_ = std::make_unique<testsupport::LossyUdpRelay>(host.localPort(), share);
        return relay_->port();
    }

private:
    // relay_ lives as long as the backend, so the lossy route stays open for every transport it
    // made.
    std::unique_ptr<testsupport::LossyUdpRelay> relay_;
};

// name becomes the suffix of each instantiated test. make is called on every restart to get a
// fresh backend.
struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<Backend>()> make;
};

// A transport and everything it has polled so far.
struct Side {
    std::unique_ptr<PeerTransport> t;
    // Every event polled by runUntil is appended here in order. Nothing clears it except restart.
    std::vector<PeerEvent> events;

    // Only Message events are kept, with their bytes in arrival order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e.kind == Kind::Message) out.push_back(e.bytes);
        }
        return out;
    }
    int count(Kind kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind ? 1 : 0;
        return n;
    }
};

// Messages "<prefix><i>" kept in the order they arrived.
std::vector<std::string> Tagged(const std::vector<std::string>& messages, char prefix) {
    std::vector<std::string> out;
    for (const auto& m : messages) {
        // Empty messages are skipped before m[0] is read.
        if (!m.empty() && m[0] == prefix) out.push_back(m);
    }
    return out;
}
// For example, Numbered('g', 3) gives {"g0", "g1", "g2"}, the order guaranteed messages must
// arrive in.
std::vector<std::string> Numbered(char prefix, int n) {
    std::vector<std::string> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = prefix + std::to_string(i);
    return out;
}

class PeerContract : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override { restart(); }

    // A new backend and two new transports (the old ones go before their backend).
    void restart() {
        // Clearing host and joiner first destroys the transports while the network or relay they
        // were built on still exists. Replacing backend first would reverse that order.
        host = {};
        joiner = {};
        backend = GetParam().make();
        host.t = backend->make();
        joiner.t = backend->make();
    }

    // Services and drains the sides every few milliseconds of the backend's time until
    // `done` holds; false when `limitMs` passed first.
    bool runUntil(const std::function<bool()>& done, std::uint32_t limitMs, std::vector<Side*> sides = {}) {
        // When a test passes a list, sides left out are never serviced. For example, the silence
        // test leaves the joiner out so that it stops answering.
        if (sides.empty()) sides = {&host, &joiner};
        // Each round services every side and drains all of its events before done is checked, so
        // an event polled in this round already counts. With limitMs 0 there is exactly one round.
        for (std::uint32_t waited = 0;; waited += kStepMs) {
            for (Side* s : sides) {
                s->t->service();
                while (auto e = s->t->poll()) s->events.push_back(std::move(*e));
            }
            if (done()) return true;
            // The limit is checked after done, so a condition met on the last round still
            // succeeds. With limitMs 20 and a 2 ms step, there are 11 rounds, at 0 to 20 ms.
            if (waited >= limitMs) return false;
            backend->pass(kStepMs);
        }
    }

    void openPair(double loss = 0) {
        std::string error;
        ASSERT_TRUE(host.t->host(0, error)) << error;
        // A loss above zero routes the joiner through the backend's lossy route; otherwise it
        // dials the host's port directly.
        const std::uint16_t port = loss > 0 ? backend->lossyRoute(*host.t, loss) : host.t->localPort();
        ASSERT_TRUE(joiner.t->join("127.0.0.1", port, error)) << error;
        ASSERT_TRUE(runUntil(
            [&] { return joiner.t->state() == PeerSessionState::Open && host.count(Kind::PartnerJoined) == 1; },
            PeerTransport::kConnectTimeoutMs));
    }

    // Every runUntil round advances the backend's time by this many milliseconds.
    static constexpr std::uint32_t kStepMs = 2;
    std::unique_ptr<Backend> backend;
    Side host, joiner;
};

// The host is Open at once, with one player and a real port. The joiner stays Connecting, with no
// players and no port, until serviced. Only the host reports PartnerJoined.
TEST_P(PeerContract, HostAndJoinMakeASessionOfTwo) {
    std::string error;
    ASSERT_TRUE(host.t->host(0, error)) << error;
    EXPECT_EQ(host.t->state(), PeerSessionState::Open);
    EXPECT_EQ(host.t->playerCount(), 1);
    EXPECT_NE(host.t->localPort(), 0);
    ASSERT_TRUE(joiner.t->join("127.0.0.1", host.t->localPort(), error)) << error;
    EXPECT_EQ(joiner.t->state(), PeerSessionState::Connecting);
    EXPECT_EQ(joiner.t->playerCount(), 0);
    EXPECT_EQ(joiner.t->localPort(), 0);

    ASSERT_TRUE(runUntil([&] { return joiner.t->state() == PeerSessionState::Open && host.count(Kind::PartnerJoined); },
                         PeerTransport::kConnectTimeoutMs));
    EXPECT_EQ(host.t->playerCount(), 2);
    EXPECT_EQ(joiner.t->playerCount(), 2);
    EXPECT_EQ(joiner.count(Kind::PartnerJoined), 0);
}

// All 400 messages are queued before any servicing. The wait covers only the guaranteed ones,
// since unguaranteed messages may be lost.
TEST_P(PeerContract, MessagesGoBothWaysAndGuaranteedOnesInOrder) {
    openPair();
    for (int i = 0; i < 100; ++i) {
        for (Side* s : {&host, &joiner}) {
            ASSERT_TRUE(s->t->send("g" + std::to_string(i), PeerDelivery::Guaranteed));
            ASSERT_TRUE(s->t->send("u" + std::to_string(i), PeerDelivery::Unguaranteed));
        }
    }
    ASSERT_TRUE(runUntil([&] { return Tagged(host.messages(), 'g').size() == 100 && Tagged(joiner.messages(), 'g').size() == 100; },
                         2000));
    for (Side* s : {&host, &joiner}) {
        EXPECT_EQ(Tagged(s->messages(), 'g'), Numbered('g', 100));
        // An unguaranteed message may be lost, but never arrives after a later one.
        int last = -1;
        for (const auto& u : Tagged(s->messages(), 'u')) {
            // Requiring strictly increasing numbers rules out both reordering and duplicates.
            EXPECT_GT(std::stoi(u.substr(1)), last);
            last = std::stoi(u.substr(1));
        }
    }
}

TEST_P(PeerContract, GuaranteedMessagesArriveInOrderOverALossyLink) {
    // 10% of unguaranteed traffic is lost on this route.
    openPair(0.1);
    for (int i = 0; i < 300; ++i) {
        for (Side* s : {&host, &joiner}) {
            ASSERT_TRUE(s->t->send("g" + std::to_string(i), PeerDelivery::Guaranteed));
            ASSERT_TRUE(s->t->send("u" + std::to_string(i), PeerDelivery::Unguaranteed));
        }
        // A single servicing round after each pair of sends spreads the 300 rounds over time,
        // rather than sending everything in one burst.
        runUntil([] { return true; }, 0);
    }
    // The wait uses >= 300 so that a duplicate or extra message still ends the wait and then fails
    // the equality checks below.
    ASSERT_TRUE(runUntil([&] { return Tagged(host.messages(), 'g').size() >= 300 && Tagged(joiner.messages(), 'g').size() >= 300; },
                         10000));
    EXPECT_EQ(Tagged(host.messages(), 'g'), Numbered('g', 300));
    EXPECT_EQ(Tagged(joiner.messages(), 'g'), Numbered('g', 300));
    // Fewer than 600 of the 600 unguaranteed messages may arrive, so some loss must actually have
    // happened.
    EXPECT_LT(Tagged(host.messages(), 'u').size() + Tagged(joiner.messages(), 'u').size(), 600u);
    EXPECT_EQ(host.t->playerCount(), 2);
}

TEST_P(PeerContract, EitherSideClosingReachesThePartnerAfterItsLastMessages) {
    for (bool hostLeaves : {true, false}) {
        SCOPED_TRACE(hostLeaves ? "the host leaves" : "the joiner leaves");
        restart();
        openPair();
        Side& leaver = hostLeaves ? host : joiner;
        Side& stayer = hostLeaves ? joiner : host;
        // The leaver must have read one message before closing. The short run after "unread too"
        // gives the second message time to arrive, and close must then discard it.
        ASSERT_TRUE(stayer.t->send("unread", PeerDelivery::Guaranteed));
        ASSERT_TRUE(runUntil([&] { return !leaver.messages().empty(); }, 1000));
        ASSERT_TRUE(stayer.t->send("unread too", PeerDelivery::Guaranteed));
        ASSERT_TRUE(runUntil([] { return true; }, 20));
        ASSERT_TRUE(leaver.t->send("bye", PeerDelivery::Guaranteed));
        // "bye" is sent just before close, so the partner must still receive it before the
        // departure.
        leaver.t->close();
        EXPECT_EQ(leaver.t->state(), PeerSessionState::Closed);
        EXPECT_EQ(leaver.t->playerCount(), 0);
        EXPECT_FALSE(leaver.t->poll()) << "close drops what was waiting";

        // The stayer's last two events must be "bye" followed by PartnerLeft with empty bytes. The
        // stayer stays Open with one player, and send then fails because there is no partner.
        ASSERT_TRUE(runUntil([&] { return stayer.count(Kind::PartnerLeft) == 1; }, 2000));
        ASSERT_GE(stayer.events.size(), 2u);
        EXPECT_EQ(stayer.events.back().bytes, "");
        EXPECT_EQ(stayer.events[stayer.events.size() - 2].bytes, "bye");
        EXPECT_EQ(stayer.t->state(), PeerSessionState::Open);
        EXPECT_EQ(stayer.t->playerCount(), 1);
        EXPECT_FALSE(stayer.t->send("anyone?", PeerDelivery::Guaranteed));
    }
}

TEST_P(PeerContract, APartnerThatStopsAnsweringHasLeftWithinTheSilenceTimeout) {
    openPair();
    // Only the host is serviced, so the joiner goes silent without closing. The extra 1000 ms is
    // slack beyond the silence timeout.
    ASSERT_TRUE(runUntil([&] { return host.count(Kind::PartnerLeft) == 1; }, PeerTransport::kSilenceTimeoutMs + 1000,
                         {&host}));
    EXPECT_EQ(host.events.back().bytes, "");
    EXPECT_EQ(host.t->playerCount(), 1);
}

// All three transports are serviced. The third join must fail, while the host keeps exactly one
// PartnerJoined, no PartnerLeft, and a working link to its joiner.
TEST_P(PeerContract, AThirdPlayerIsRefusedAndThePairCarriesOn) {
    openPair();
    Side third{backend->make(), {}};
    std::string error;
    ASSERT_TRUE(third.t->join("127.0.0.1", host.t->localPort(), error)) << error;
    ASSERT_TRUE(runUntil([&] { return third.t->state() == PeerSessionState::Failed; },
                         PeerTransport::kConnectTimeoutMs + 500, {&host, &joiner, &third}));
    EXPECT_EQ(third.t->playerCount(), 0);
    EXPECT_EQ(host.t->playerCount(), 2);
    EXPECT_EQ(host.count(Kind::PartnerJoined), 1);
    ASSERT_TRUE(host.t->send("still here", PeerDelivery::Guaranteed));
    ASSERT_TRUE(runUntil([&] { return !joiner.messages().empty(); }, 1000, {&host, &joiner, &third}));
    EXPECT_EQ(joiner.messages().back(), "still here");
    EXPECT_EQ(host.count(Kind::PartnerLeft), 0);
}

// A lone host cannot send. With a partner, empty messages and messages one byte over
// kMaxMessageBytes are refused for both deliveries, while a message of exactly the limit arrives
// intact and alone.
TEST_P(PeerContract, MessagesAreRefusedWithoutAPartnerOrOutsideTheSizeLimits) {
    std::string error;
    ASSERT_TRUE(host.t->host(0, error)) << error;
    EXPECT_FALSE(host.t->send("alone", PeerDelivery::Guaranteed));
    restart();
    openPair();
    const std::string largest(PeerTransport::kMaxMessageBytes, 'x');
    for (PeerDelivery d : {PeerDelivery::Guaranteed, PeerDelivery::Unguaranteed}) {
        EXPECT_FALSE(joiner.t->send("", d));
        EXPECT_FALSE(joiner.t->send(largest + "x", d));
    }
    ASSERT_TRUE(joiner.t->send(largest, PeerDelivery::Guaranteed));
    ASSERT_TRUE(runUntil([&] { return !host.messages().empty(); }, 2000));
    EXPECT_EQ(host.messages(), std::vector<std::string>{largest});
}

TEST_P(PeerContract, AJoinNobodyAnswersFailsWithinTheConnectTimeout) {
    std::string error;
    ASSERT_TRUE(host.t->host(0, error)) << error;
    const std::uint16_t port = host.t->localPort();
    // Closing the host leaves nothing listening on that port. join only starts the attempt and
    // succeeds; the failure appears later as the Failed state.
    host.t->close();
    ASSERT_TRUE(joiner.t->join("127.0.0.1", port, error)) << error;
    EXPECT_TRUE(runUntil([&] { return joiner.t->state() == PeerSessionState::Failed; },
                         PeerTransport::kConnectTimeoutMs + 500, {&joiner}));
    EXPECT_EQ(joiner.t->playerCount(), 0);
    // After a failure the transport can try again.
    EXPECT_TRUE(joiner.t->join("127.0.0.1", port, error)) << error;
}

TEST_P(PeerContract, OnlyNumericIpv4AddressesAreJoinedWithoutAnyLookUp) {
    // These are a name, an empty string, a short form, an octet above 255, an IPv6 address and a
    // trailing space. Each must fail inside join with an error and leave the state Closed. Port 0
    // is refused too.
    for (const char* address : {"localhost", "", "127.1", "300.0.0.1", "::1", "127.0.0.1 "}) {
        std::string error;
        EXPECT_FALSE(joiner.t->join(address, 3092, error)) << address;
        EXPECT_NE(error, "") << address;
        EXPECT_EQ(joiner.t->state(), PeerSessionState::Closed) << address;
    }
    std::string error;
    EXPECT_FALSE(joiner.t->join("127.0.0.1", 0, error));
}

TEST_P(PeerContract, HostingNeedsAFreePortAndNoOpenSession) {
    std::string error;
    ASSERT_TRUE(host.t->host(0, error)) << error;
    // A port already hosted cannot be hosted again. An open transport can neither host nor join
    // again, and these refusals leave it Open.
    EXPECT_FALSE(joiner.t->host(host.t->localPort(), error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(host.t->host(0, error));
    EXPECT_FALSE(host.t->join("127.0.0.1", 3092, error));
    EXPECT_EQ(host.t->state(), PeerSessionState::Open);
}

TEST_P(PeerContract, APartnerSendingTooManyMessagesIsSentAwayWithTheReason) {
    openPair();
    // All these messages are sent at once. The host must end the session with
    // kPartnerFloodedReason as its last event, having passed on at most two seconds' worth of
    // messages.
    const int sent = 3 * PeerTransport::kMaxMessagesPerSecond;
    for (int i = 0; i < sent; ++i) ASSERT_TRUE(joiner.t->send("f" + std::to_string(i), PeerDelivery::Guaranteed));
    ASSERT_TRUE(runUntil([&] { return host.count(Kind::PartnerLeft) == 1; }, 3000));
    EXPECT_EQ(host.events.back().bytes, kPartnerFloodedReason);
    EXPECT_LE(host.messages().size(), static_cast<std::size_t>(PeerTransport::kMaxMessagesPerSecond) * 2);
    EXPECT_EQ(host.t->playerCount(), 1);
}

// Each TEST_P runs once per backend, named with the suffix Loopback or Enet.
INSTANTIATE_TEST_SUITE_P(Backends, PeerContract,
                         ::testing::Values(BackendCase{"Loopback", [] { return std::make_unique<LoopbackBackend>(); }},
                                           BackendCase{"Enet", [] { return std::make_unique<EnetBackend>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
