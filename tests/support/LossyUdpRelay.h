#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/udp/PosixUdpSocket.h"

namespace tv::testsupport {

// A UDP relay on 127.0.0.1 between one client and a target port there, losing a share of
// the datagrams in each direction (a fixed seed, so a run's drops follow one pattern). The
// client sends to `port()`; the first sender other than the target becomes the client. It
// relays on its own thread from construction until destruction.
class LossyUdpRelay {
public:
    LossyUdpRelay(std::uint16_t targetPort, double dropShare, std::uint32_t seed = 1);
    ~LossyUdpRelay();
    LossyUdpRelay(const LossyUdpRelay&) = delete;
    LossyUdpRelay& operator=(const LossyUdpRelay&) = delete;

    std::uint16_t port() const { return port_; }
    std::uint64_t forwarded() const { return forwarded_; }
    std::uint64_t dropped() const { return dropped_; }

private:
    void run(const std::stop_token& stop, double dropShare, std::uint32_t seed);

    PosixUdpSocket socket_;
    UdpAddress target_;
    std::uint16_t port_ = 0;
    std::atomic<std::uint64_t> forwarded_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::jthread thread_;
};

}  // namespace tv::testsupport
