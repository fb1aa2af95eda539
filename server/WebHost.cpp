/*
 * Serves HTTP GET and HEAD from one background thread. start binds a non-blocking listening socket
 * and creates an eventfd, run polls them together with every open connection, and stop writes to
 * the eventfd and joins the thread. Each connection reads until its request head is complete;
 * answer then fills its output with the address text, the published status page or a file under
 * the web root, and send streams that output and the file in chunks. Per-address counts and a
 * global limit decide which new connections are accepted. statusMutex_ is the only lock, shared
 * with callers of publishStatusPage.
 */
#include "server/WebHost.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/udp/UdpSocket.h"
#include "server/ServerConfig.h"

namespace tv::server {

namespace fs = std::filesystem;

namespace {

// A request that grows past this without a blank line gets a 431 answer instead of more reading.
constexpr std::size_t kMaxRequestHead = 8192;
constexpr std::size_t kChunk = 16384;
// The deadline is pushed forward by this on every successful send, so only a stall ends an answer,
// not a long total time.
constexpr std::uint32_t kStallMs = 10000;  // an answer that makes no progress this long is dropped

std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Returns nothing for a truncated or non-hex escape: "%4" and "%zz" fail, and "%2F" becomes "/".
std::optional<std::string> PercentDecoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // The test i + 2 >= size catches a "%" in the last two places: for "a%4", i is 1 and the
        // size is 3, so decoding fails.
        if (i + 2 >= s.size() || HexValue(s[i + 1]) < 0 || HexValue(s[i + 2]) < 0) return std::nullopt;
        out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
        i += 2;
    }
    return out;
}

// The lookup is case-sensitive, so ".PNG" is answered as application/octet-stream.
std::string MimeType(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".rtf", "application/rtf"}, {".gif", "image/gif"}, {".txt", "text/plain"}, {".html", "text/html"},
        {".htm", "text/html"},       {".png", "image/png"}, {".jpg", "image/jpeg"}, {".bmp", "image/bmp"}};
    auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// Connection: close is sent with every answer, because each connection serves one request and is
// then released.
std::string Head(int status, const char* reason, const std::string& type, std::uint64_t length) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

struct Connection {
    int fd = -1;
    std::uint32_t ip = 0;
    std::uint64_t deadline = 0;  // for the request, then for progress of the answer
    std::string request;
    std::string out;   // what is ready to send
    int file = -1;     // the rest of the answer comes from here
    bool headOnly = false;
    bool answered = false;
    // The Connection owns both descriptors, so erasing it from the vector closes them.
    ~Connection() {
        if (file >= 0) ::close(file);
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// "host:port" becomes "\"host:port\"\r\n".
std::string AddressFileText(const std::string& address) { return "\"" + address + "\"\r\n"; }

std::optional<fs::path> ResolveWebFile(const fs::path& root, std::string_view requestPath) {
    auto decoded = PercentDecoded(requestPath);
    // These checks run after decoding, so an encoded NUL ("%00") or backslash is refused as well.
    if (!decoded || decoded->empty() || decoded->front() != '/' || decoded->find('\0') != std::string::npos ||
        decoded->find('\\') != std::string::npos)
        return std::nullopt;
    std::error_code ec;
    fs::path realRoot = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    // substr(1) drops the leading slash so the path joins under the root instead of replacing it;
    // canonical fails for a file that does not exist, which then leads to a 404.
    fs::path file = fs::canonical(realRoot / fs::path(decoded->substr(1)), ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    // Inside the root after every link is followed, or not at all.
    auto [rootEnd, fileAt] = std::mismatch(realRoot.begin(), realRoot.end(), file.begin(), file.end());
    // fileAt at end means the path is the root itself; rootEnd short of the end means the resolved
    // path, after ".." or a link, lies outside the root.
    if (rootEnd != realRoot.end() || fileAt == file.end()) return std::nullopt;
    return file;
}

WebHost::WebHost(const ServerConfig& config)
    : host_(config.webHost), requestedPort_(config.webPort), addressBody_(AddressFileText(config.publicAddress)),
      maxConnections_(config.webMaxConnections), connectionsPerAddress_(config.webConnectionsPerAddress),
      requestDeadlineMs_(config.webRequestDeadlineMs) {
    std::error_code ec;
    // root_ stays empty when the folder is missing, and then only /msip.txt and /status can be
    // answered.
    if (fs::is_directory(config.webRoot, ec)) root_ = config.webRoot;
}

WebHost::~WebHost() { stop(); }

bool WebHost::start(std::string& error) {
    // error is filled before any step so each early false return carries it; it is cleared only on
    // success.
    error = "web host: cannot listen on " + host_ + ":" + std::to_string(requestedPort_);
    auto address = ResolveUdpAddress(host_ == "0.0.0.0" || host_.empty() ? "0.0.0.0" : host_,
                                     static_cast<std::uint16_t>(requestedPort_));
    if (!address) return false;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(address->ip);
    sa.sin_port = htons(address->port);
    // getsockname after bind reads back the port actually bound, which differs from requestedPort_
    // when that was 0.
    socklen_t len = sizeof sa;
    // The system's longest queue of connections not yet accepted: during a flood a short
    // one drops newcomers' handshakes, which then wait a second or more to try again.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    // The eventfd is written only by stop, to cut the poll wait short.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    port_ = ntohs(sa.sin_port);
    error.clear();
    thread_ = std::thread([this] { run(); });
    return true;
}

void WebHost::stop() {
    if (!thread_.joinable()) return;
    // stopping_ is set before the wake write so the loop sees it as soon as poll returns.
    stopping_ = true;
    std::uint64_t one = 1;
    if (::write(wakeFd_, &one, sizeof one) < 0) {
        // the loop also looks at stopping_ every second
    }
    // The descriptors are closed only after the thread has ended, because run polls them.
    thread_.join();
    ::close(listenFd_);
    ::close(wakeFd_);
    listenFd_ = wakeFd_ = -1;
}

void WebHost::publishStatusPage(std::string html) {
    std::lock_guard lock(statusMutex_);
    statusPage_ = std::move(html);
}

void WebHost::run() {
    std::vector<std::unique_ptr<Connection>> connections;
    std::map<std::uint32_t, std::size_t> perAddress;
    // answer runs once the request head is complete; marking the connection answered switches its
    // polling from reading to writing and starts the stall deadline.
    auto answer = [&](Connection& c) {
        // Request line: METHOD SP PATH SP VERSION
        std::string_view head(c.request);
        std::string_view line = head.substr(0, head.find("\r\n"));
        // sp1 and sp2 are the first and last blanks, so "GET /a b HTTP/1.1" gives target "/a b"; a
        // line with only one blank makes sp2 equal sp1 and gets 400.
        std::size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
        c.answered = true;
        c.deadline = NowMs() + kStallMs;
        if (sp1 == std::string_view::npos || sp2 <= sp1) {
            c.out = Head(400, "Bad Request", "text/plain", 0);
            return;
        }
        std::string_view method = line.substr(0, sp1);
        std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        // The query string is dropped before any lookup.
        target = target.substr(0, target.find('?'));
        c.headOnly = method == "HEAD";
        if (method != "GET" && !c.headOnly) {
            c.out = Head(405, "Method Not Allowed", "text/plain", 0);
            return;
        }
        if (target == "/msip.txt") {
            // HEAD still reports the body length in Content-Length but sends no body.
            c.out = Head(200, "OK", "text/plain", addressBody_.size()) + (c.headOnly ? "" : addressBody_);
            return;
        }
        if (target == "/status") {
            // The page is copied into c.out under the lock, so publishStatusPage can replace it
            // while earlier answers are still being sent.
            std::lock_guard lock(statusMutex_);
            if (statusPage_.empty()) c.out = Head(404, "Not Found", "text/plain", 0);
            else c.out = Head(200, "OK", "text/html; charset=utf-8", statusPage_.size()) + (c.headOnly ? "" : statusPage_);
            return;
        }
        auto file = root_ ? ResolveWebFile(*root_, target) : std::nullopt;
        int fd = file ? ::open(file->c_str(), O_RDONLY | O_CLOEXEC) : -1;
        std::error_code ec;
        auto size = file ? fs::file_size(*file, ec) : 0;
        // Every failure gives the same 404: no root, a refused path, or a failed open or size.
        if (fd < 0 || ec) {
            if (fd >= 0) ::close(fd);
            c.out = Head(404, "Not Found", "text/plain", 0);
            return;
        }
        c.out = Head(200, "OK", MimeType(*file), size);
        if (c.headOnly) ::close(fd);
        else c.file = fd;
    };
    // Sends what it can; false when the connection is done.
    auto send = [&](Connection& c) {
        // out is refilled from the file only when empty, so at most one chunk of file data is held
        // at a time; a read of 0 or an error closes the file and, with out empty, ends the
        // connection.
        for (;;) {
            if (c.out.empty() && c.file >= 0) {
                char chunk[kChunk];
                ssize_t got = ::read(c.file, chunk, sizeof chunk);
                if (got <= 0) {
                    ::close(c.file);
                    c.file = -1;
                } else {
                    c.out.assign(chunk, static_cast<std::size_t>(got));
                }
            }
            if (c.out.empty()) return false;
            ssize_t sent = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            // A full socket buffer keeps the connection for later; any other error ends it.
            if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            c.out.erase(0, static_cast<std::size_t>(sent));
            c.deadline = NowMs() + kStallMs;
        }
    };

    // perAddress entries are erased when they reach zero, so the map holds only addresses with
    // live connections.
    auto release = [&](std::size_t i) {
        if (--perAddress[connections[i]->ip] == 0) perAddress.erase(connections[i]->ip);
        connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
    };
    // Connections are kept in the order they came: the first unanswered one is the oldest.
    auto dropOldestUnfinished = [&] {
        // Returns false when every connection has already been answered, and the newcomer is then
        // refused.
        auto oldest = std::find_if(connections.begin(), connections.end(), [](const auto& c) { return !c->answered; });
        if (oldest == connections.end()) return false;
        release(static_cast<std::size_t>(oldest - connections.begin()));
        return true;
    };

    std::vector<pollfd> fds;
    while (!stopping_) {
        fds.clear();
        fds.push_back({listenFd_, POLLIN, 0});
        fds.push_back({wakeFd_, POLLIN, 0});
        // fds[i + 2] matches connections[i], because the two fixed entries come first.
        for (auto& c : connections) fds.push_back({c->fd, static_cast<short>(c->answered ? POLLOUT : POLLIN), 0});
        ::poll(fds.data(), fds.size(), 1000);
        std::uint64_t now = NowMs();

        std::vector<bool> done(connections.size(), false);
        for (std::size_t i = 0; i < connections.size(); ++i) {
            Connection& c = *connections[i];
            short events = fds[i + 2].revents;
            // POLLHUP and POLLERR also lead to recv, whose 0 or error marks the connection done.
            if (!c.answered && (events & (POLLIN | POLLHUP | POLLERR))) {
                char buffer[2048];
                ssize_t got = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (got <= 0) {
                    // EAGAIN or EINTR keeps the connection for the next round.
                    done[i] = got == 0 || (errno != EAGAIN && errno != EINTR);
                } else {
                    c.request.append(buffer, static_cast<std::size_t>(got));
                    // The whole accumulated request is searched each time, so a head split across
                    // several reads is still found.
                    if (c.request.find("\r\n\r\n") != std::string::npos) answer(c);
                    else if (c.request.size() > kMaxRequestHead) {
                        c.answered = true;
                        c.out = Head(431, "Request Header Fields Too Large", "text/plain", 0);
                    }
                }
            }
            // An answer set in this same round is usually sent after the next poll, which then
            // asks for POLLOUT.
            if (!done[i] && c.answered && (events & (POLLOUT | POLLHUP | POLLERR))) done[i] = !send(c);
            if (!done[i] && now > c.deadline) done[i] = true;  // too slow to ask, or to take the answer
        }
        // Released from the back so the indexes still to visit stay valid while erasing.
        for (std::size_t i = connections.size(); i-- > 0;)
            if (done[i]) release(i);

        // Accepts are handled after removals, so places freed in this round count toward the
        // limits; the loop takes every waiting connection until accept4 fails.
        if (fds[0].revents & POLLIN) {
            for (;;) {
                sockaddr_in peer{};
                socklen_t len = sizeof peer;
                int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                std::uint32_t ip = ntohl(peer.sin_addr.s_addr);
                // At the limit a new connection takes the place of the oldest one still
                // sending its request: a flood of clients that never finish theirs cannot
                // keep everyone else out, since each honest request is read and answered
                // long before a whole limit's worth of newer connections has arrived.
                if (perAddress[ip] >= connectionsPerAddress_ ||
                    (connections.size() >= maxConnections_ && !dropOldestUnfinished())) {
                    // The test on perAddress[ip] inserts a zero entry; it is removed here so
                    // refused addresses leave nothing in the map.
                    if (perAddress[ip] == 0) perAddress.erase(ip);
                    ::close(fd);
                    continue;
                }
                auto c = std::make_unique<Connection>();
                c->fd = fd;
                c->ip = ip;
                // A new connection's first deadline is the configured request deadline, not
                // kStallMs.
                c->deadline = now + requestDeadlineMs_;
                ++perAddress[ip];
                connections.push_back(std::move(c));
            }
        }
    }
}

}  // namespace tv::server
