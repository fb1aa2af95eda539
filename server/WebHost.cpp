#include "server/WebHost.h"

#include <httplib.h>

#include <filesystem>

#include "server/ServerConfig.h"

namespace tv::server {

std::string AddressFileText(const std::string& address) { return "\"" + address + "\"\r\n"; }

WebHost::WebHost(const ServerConfig& config)
    : server_(std::make_unique<httplib::Server>()), host_(config.webHost), requestedPort_(config.webPort) {
    std::string body = AddressFileText(config.publicAddress);
    server_->Get("/msip.txt", [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    // The mount point refuses paths that climb out of the folder.
    if (std::filesystem::is_directory(config.webRoot)) server_->set_mount_point("/", config.webRoot);
    server_->set_file_extension_and_mimetype_mapping("rtf", "application/rtf");
}

WebHost::~WebHost() { stop(); }

bool WebHost::start(std::string& error) {
    if (requestedPort_ == 0) port_ = server_->bind_to_any_port(host_);
    else port_ = server_->bind_to_port(host_, requestedPort_) ? requestedPort_ : -1;
    if (port_ <= 0) {
        error = "web host: cannot listen on " + host_ + ":" + std::to_string(requestedPort_);
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return true;
}

void WebHost::stop() {
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

}  // namespace tv::server
