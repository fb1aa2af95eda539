/*
 * Binds a free port on loopback, then a jthread runs the forwarding loop until the destructor
 * requests a stop and joins it.
 */
#include "support/LossyUdpRelay.h"

#include <random>
#include <stdexcept>

#include "platform/Ipv4Text.h"

namespace tv::testsupport {

LossyUdpRelay::LossyUdpRelay(std::uint16_t targetPort, double dropShare, std::uint32_t seed)
    : target_{*ParseIpv4("127.0.0.1"), targetPort} {
    if (!socket_.open("127.0.0.1", 0)) throw std::runtime_error("the relay found no free port");
    port_ = socket_.localPort();
    thread_ = std::jthread([this, dropShare, seed](const std::stop_token& stop) { run(stop, dropShare, seed); });
}

LossyUdpRelay::~LossyUdpRelay() {
    thread_.request_stop();
    thread_.join();
}

void LossyUdpRelay::run(const std::stop_token& stop, double dropShare, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> share(0, 1);
    UdpAddress client;
    while (!stop.stop_requested()) {
        // A wait with a timeout rather than a blocking receive lets the loop notice the
        // destructor's stop request.
        if (!socket_.waitReadable(5)) continue;
        while (auto datagram = socket_.receive()) {
            const bool fromTarget = datagram->from == target_;
            // Any sender other than the target becomes the client, a newer one replacing the last;
            // the target's datagrams go to the latest.
            if (!fromTarget) client = datagram->from;
            if (client.port == 0) continue;  // the target spoke before any client
            // With dropShare 0.25, a draw below 0.25 drops about one datagram in four, in either
            // direction.
            if (share(random) < dropShare) {
                ++dropped_;
                continue;
            }
            socket_.sendTo(fromTarget ? client : target_, datagram->bytes);
            ++forwarded_;
        }
    }
}

}  // namespace tv::testsupport
