#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// An IPv4 address and port, both in host byte order.
struct UdpAddress {
    std::uint32_t ip = 0;
    std::uint16_t port = 0;

    bool operator==(const UdpAddress&) const = default;
    // "127.0.0.1"
    std::string ipText() const {
        return std::to_string((ip >> 24) & 255) + "." + std::to_string((ip >> 16) & 255) + "." +
               std::to_string((ip >> 8) & 255) + "." + std::to_string(ip & 255);
    }
    // "127.0.0.1:677"
    std::string toString() const { return ipText() + ":" + std::to_string(port); }
};

// Turns a dotted address or a host name into an IPv4 address (the POSIX
// implementation provides it). Name look-up may block briefly; callers do it
// once per connection, not per datagram.
std::optional<UdpAddress> ResolveUdpAddress(const std::string& host, std::uint16_t port);

struct UdpDatagram {
    UdpAddress from;
    std::string bytes;
    // The local address it was sent to, when the socket can tell (0 otherwise).
    std::uint32_t localIp = 0;
};

// A non-blocking UDP socket polled from the frame loop: receive() never waits.
class UdpSocket {
public:
    virtual ~UdpSocket() = default;

    // Binds to the given local address ("" or "0.0.0.0" for any) and port
    // (0 picks a free one). Closes a socket that was open. False when taken.
    virtual bool open(const std::string& localHost, std::uint16_t localPort) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The bound local port (the one the system picked when 0 was asked for).
    virtual std::uint16_t localPort() const = 0;

    // Sends one datagram; false when the socket is closed or the send failed.
    virtual bool sendTo(const UdpAddress& to, std::string_view bytes) = 0;
    // Sends from the given local address (a datagram's localIp), so that a
    // socket bound to every address answers from the one it was asked on;
    // 0, or a socket that cannot choose, sends as sendTo does.
    virtual bool sendFrom(std::uint32_t localIp, const UdpAddress& to, std::string_view bytes) {
        (void)localIp;
        return sendTo(to, bytes);
    }
    // The next waiting datagram, or nothing when none has arrived.
    virtual std::optional<UdpDatagram> receive() = 0;
};

// The largest datagram a socket hands back; longer ones arrive cut to this.
inline constexpr std::size_t kMaxUdpDatagram = 65536;

}  // namespace tv
