// Times ENet on loopback as a co-op game uses it: how long a position takes from one
// side's send to the other side's poll, and the traffic each way while both sides send a
// position every tick at 60 ticks a second. Both sides run in this process, serviced in
// turn without pause, so the latency is the transport's own (a game adds its frame).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "multiplayer/SessionMessages.h"
#include "platform/enet/EnetPeerTransport.h"

namespace {

using Clock = std::chrono::steady_clock;
using tv::EnetPeerTransport;
using tv::PeerDelivery;
using tv::PeerSessionState;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

bool Connect(EnetPeerTransport& host, EnetPeerTransport& joiner) {
    std::string error;
    if (!host.host(0, error) || !joiner.join("127.0.0.1", host.localPort(), error)) {
        std::fprintf(stderr, "peer_bench: %s\n", error.c_str());
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline && (joiner.state() != PeerSessionState::Open || host.playerCount() < 2)) {
        host.service();
        joiner.service();
        while (host.poll()) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return joiner.state() == PeerSessionState::Open;
}

// Sends one message and services both sides until the other side polls it.
double OneWayMicros(EnetPeerTransport& from, EnetPeerTransport& to, const std::string& bytes, PeerDelivery d) {
    const auto start = Clock::now();
    from.send(bytes, d);
    const auto deadline = start + std::chrono::seconds(1);
    while (Clock::now() < deadline) {
        from.service();
        to.service();
        while (auto e = to.poll()) {
            if (e->bytes == bytes) return Micros(Clock::now() - start);
        }
    }
    return -1;
}

void Latency(EnetPeerTransport& a, EnetPeerTransport& b, PeerDelivery d, const char* name) {
    std::vector<double> samples;
    int lost = 0;
    for (int i = 0; i < 2000; ++i) {
        const tv::session_msg::Position p{static_cast<float>(i), 2.0f, 3.0f, 90.0f};
        const double us = OneWayMicros(i % 2 ? a : b, i % 2 ? b : a, tv::session_msg::Encode(p), d);
        if (us < 0) {
            ++lost;
        } else {
            samples.push_back(us);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::sort(samples.begin(), samples.end());
    if (samples.empty()) return;
    auto at = [&](double q) { return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))]; };
    std::printf("%-12s send to poll: median %.0f us, p99 %.0f us, max %.0f us (%zu samples, %d lost)\n", name,
                at(0.5), at(0.99), samples.back(), samples.size(), lost);
}

void Traffic(EnetPeerTransport& host, EnetPeerTransport& joiner) {
    constexpr int kTicks = 600;  // ten seconds at 60 ticks a second
    host.resetTraffic();
    joiner.resetTraffic();
    auto next = Clock::now();
    int arrived = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        const tv::session_msg::Position p{static_cast<float>(tick), 2.0f, 3.0f, 90.0f};
        const std::string bytes = tv::session_msg::Encode(p);
        host.send(bytes, PeerDelivery::Unguaranteed);
        joiner.send(bytes, PeerDelivery::Unguaranteed);
        host.service();
        joiner.service();
        while (host.poll()) ++arrived;
        while (joiner.poll()) ++arrived;
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    for (int k = 0; k < 20; ++k) {  // what the last tick sent
        host.service();
        joiner.service();
        while (host.poll()) ++arrived;
        while (joiner.poll()) ++arrived;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double seconds = kTicks / 60.0;
    for (const auto* side : {&host, &joiner}) {
        const auto t = side->traffic();
        std::printf("%-6s sends %.0f B/s in %.0f datagrams/s (UDP payload; %.0f B/s with IP and UDP headers)\n",
                    side == &host ? "host" : "joiner", static_cast<double>(t.sentBytes) / seconds,
                    static_cast<double>(t.sentDatagrams) / seconds,
                    static_cast<double>(t.sentBytes + 28 * t.sentDatagrams) / seconds);
    }
    std::printf("positions: %d of %d arrived\n", arrived, 2 * kTicks);
}

}  // namespace

int main() {
    EnetPeerTransport host;
    EnetPeerTransport joiner;
    if (!Connect(host, joiner)) {
        std::fprintf(stderr, "peer_bench: the join failed\n");
        return 1;
    }
    Latency(host, joiner, PeerDelivery::Unguaranteed, "position");
    Latency(host, joiner, PeerDelivery::Guaranteed, "guaranteed");
    Traffic(host, joiner);
    return 0;
}
