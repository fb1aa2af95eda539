#pragma once
#include "platform/udp/UdpSocket.h"

namespace tv {

// UdpSocket on a POSIX datagram socket in non-blocking mode.
class PosixUdpSocket : public UdpSocket {
public:
    PosixUdpSocket() = default;
    ~PosixUdpSocket() override;
    PosixUdpSocket(const PosixUdpSocket&) = delete;
    PosixUdpSocket& operator=(const PosixUdpSocket&) = delete;

    bool open(const std::string& localHost, std::uint16_t localPort) override;
    // Before open: other sockets of this user that ask the same may bind the same port,
    // and the system hands each sender's datagrams to one of them, always the same one
    // while the group does not change (several server processes behind one port).
    bool sharePort = false;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    std::uint16_t localPort() const override { return localPort_; }
    bool sendTo(const UdpAddress& to, std::string_view bytes) override;
    bool sendFrom(std::uint32_t localIp, const UdpAddress& to, std::string_view bytes) override;
    std::optional<UdpDatagram> receive() override;

    // For programs that may block (the server, tests): waits up to timeoutMs
    // for a datagram; true when one is waiting.
    bool waitReadable(int timeoutMs) const;
    // Asks the system for a larger receive buffer (servers taking bursts).
    void setReceiveBuffer(int bytes);
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::uint16_t localPort_ = 0;
    bool boundToAny_ = false;  // then datagrams carry the address they were sent to
    std::string buffer_;
};

}  // namespace tv
