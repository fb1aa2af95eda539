#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tv::server {

struct ServerConfig;

// The small web host: GET /msip.txt answers the server's address as a quoted
// String, GET /status the status page the lobby last published; every other file
// comes from the web root folder (news, banner).
// One thread serves every connection from a poll loop, so a slow client holds
// nothing but its own connection: each has a deadline for its request, a
// bounded request size, and streams its file in small pieces; one address
// may hold only a few connections, and at the limit of all connections a new
// one replaces the oldest that has not finished its request. Only regular
// files whose real path lies inside the root are served; Range headers are
// ignored (the whole file is sent), so no request makes the answer larger than
// the file.
class WebHost {
public:
    explicit WebHost(const ServerConfig& config);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;
    // Binds (port 0 picks a free port) and starts serving; false when it cannot bind.
    bool start(std::string& error);
    void stop();
    int port() const { return port_; }
    // The page GET /status answers from now on (any thread).
    void publishStatusPage(std::string html);

private:
    void run();

    std::string host_;
    int requestedPort_;
    std::string addressBody_;
    std::optional<std::filesystem::path> root_;
    std::size_t maxConnections_;
    std::size_t connectionsPerAddress_;
    std::uint32_t requestDeadlineMs_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    int port_ = 0;
    std::mutex statusMutex_;
    std::string statusPage_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// The body of msip.txt for an address: "address" and a line end.
std::string AddressFileText(const std::string& address);

// The file under root that a request path names, if it is a regular file
// whose real path (after every link) lies inside root; nothing otherwise.
std::optional<std::filesystem::path> ResolveWebFile(const std::filesystem::path& root, std::string_view requestPath);

}  // namespace tv::server
