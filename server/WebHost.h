#pragma once
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace tv::server {

struct ServerConfig;

// The small web host: GET /msip.txt answers the server's address as a quoted
// String; every other file comes from the web root folder (news, banner).
// Runs on its own thread; it touches nothing of the lobby service.
class WebHost {
public:
    explicit WebHost(const ServerConfig& config);
    ~WebHost();
    // Binds (port 0 picks a free port) and starts serving; false when it cannot bind.
    bool start(std::string& error);
    void stop();
    int port() const { return port_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string host_;
    int requestedPort_;
    int port_ = 0;
};

// The body of msip.txt for an address: "address" and a line end.
std::string AddressFileText(const std::string& address);

}  // namespace tv::server
