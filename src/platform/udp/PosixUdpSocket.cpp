/*
 * Wraps an IPv4 datagram socket whose addresses are kept in host byte order and converted at each
 * system call. open() binds, possibly to all local addresses. In that case receive() also reports
 * the local address each datagram arrived at, and sendFrom() can reply from that same address.
 * receive() never blocks; waitReadable() is the blocking wait.
 */
#include "platform/udp/PosixUdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tv {

namespace {

sockaddr_in ToSockaddr(const UdpAddress& a) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(a.ip);
    sa.sin_port = htons(a.port);
    return sa;
}

}  // namespace

std::optional<UdpAddress> ResolveUdpAddress(const std::string& host, std::uint16_t port) {
    // 253 characters is the longest a DNS name can be written.
    if (host.empty() || host.size() > 253) return std::nullopt;
    in_addr parsed{};
    // A dotted numeric address is taken as it is, with no lookup. A name takes the first IPv4
    // address the resolver returns.
    if (inet_pton(AF_INET, host.c_str(), &parsed) == 1) return UdpAddress{ntohl(parsed.s_addr), port};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
    UdpAddress result{ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr), port};
    freeaddrinfo(found);
    return result;
}

PosixUdpSocket::~PosixUdpSocket() { close(); }

bool PosixUdpSocket::open(const std::string& localHost, std::uint16_t localPort) {
    // Opening again first releases the old descriptor.
    close();
    UdpAddress local{INADDR_ANY, localPort};
    if (!localHost.empty() && localHost != "0.0.0.0") {
        auto resolved = ResolveUdpAddress(localHost, localPort);
        if (!resolved) return false;
        local = *resolved;
    }
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int on = 1;
    // SO_REUSEPORT only takes effect if it is set before bind.
    if (sharePort && ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0) {
        ::close(fd);
        return false;
    }
    sockaddr_in sa = ToSockaddr(local);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        ::close(fd);
        return false;
    }
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    boundToAny_ = local.ip == INADDR_ANY;
    // IP_PKTINFO makes each received datagram carry the address it was sent to, which a socket
    // bound to all addresses cannot otherwise tell.
    if (boundToAny_) {
        ::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    }
    fd_ = fd;
    localPort_ = ntohs(sa.sin_port);
    return true;
}

void PosixUdpSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    localPort_ = 0;
    boundToAny_ = false;
}

bool PosixUdpSocket::sendTo(const UdpAddress& to, std::string_view bytes) {
    if (fd_ < 0) return false;
    sockaddr_in sa = ToSockaddr(to);
    ssize_t sent = ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    // A datagram sent only in part counts as a failure.
    return sent == static_cast<ssize_t>(bytes.size());
}

bool PosixUdpSocket::sendFrom(std::uint32_t localIp, const UdpAddress& to, std::string_view bytes) {
    // A socket bound to one address always sends from that address, and localIp 0 names no
    // address, so both cases take the plain sendTo() path.
    if (!boundToAny_ || localIp == 0) return sendTo(to, bytes);
    if (fd_ < 0) return false;
    sockaddr_in sa = ToSockaddr(to);
    iovec io{const_cast<char*>(bytes.data()), bytes.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr msg{};
    msg.msg_name = &sa;
    msg.msg_namelen = sizeof sa;
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = IPPROTO_IP;
    c->cmsg_type = IP_PKTINFO;
    c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    // ipi_spec_dst sets the source address the datagram leaves from.
    info.ipi_spec_dst.s_addr = htonl(localIp);
    std::memcpy(CMSG_DATA(c), &info, sizeof info);
    ssize_t sent = ::sendmsg(fd_, &msg, 0);
    return sent == static_cast<ssize_t>(bytes.size());
}

std::optional<UdpDatagram> PosixUdpSocket::receive() {
    if (fd_ < 0) return std::nullopt;
    buffer_.resize(kMaxUdpDatagram);
    for (;;) {
        sockaddr_in sa{};
        iovec io{buffer_.data(), buffer_.size()};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
        msghdr msg{};
        msg.msg_name = &sa;
        msg.msg_namelen = sizeof sa;
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        ssize_t got = ::recvmsg(fd_, &msg, MSG_DONTWAIT);
        if (got < 0) {
            // A refused earlier send shows up here on Linux; it is not a datagram.
            if (errno == EINTR || errno == ECONNREFUSED) continue;
            return std::nullopt;
        }
        UdpDatagram d;
        d.from = UdpAddress{ntohl(sa.sin_addr.s_addr), ntohs(sa.sin_port)};
        d.bytes.assign(buffer_.data(), static_cast<std::size_t>(got));
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_PKTINFO) continue;
            in_pktinfo info{};
            std::memcpy(&info, CMSG_DATA(c), sizeof info);
            // ipi_addr is the destination address in the datagram's header, the one a reply should
            // come from.
            d.localIp = ntohl(info.ipi_addr.s_addr);
        }
        return d;
    }
}

bool PosixUdpSocket::waitReadable(int timeoutMs) const {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    // A negative timeoutMs waits with no limit, as poll does.
    return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN);
}

void PosixUdpSocket::setReceiveBuffer(int bytes) {
    if (fd_ >= 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

}  // namespace tv
