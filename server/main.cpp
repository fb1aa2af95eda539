// hearthlink-server: the lobby service and its web host, in the foreground.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>

#include "common/InstallLayout.h"
#include "common/Paths.h"
#include "common/StandardOptions.h"
#include "platform/udp/PosixUdpSocket.h"
#include "server/LobbyServer.h"
#include "server/PostgresBus.h"
#include "server/ServerConfig.h"
#include "server/StatusPage.h"
#include "server/SteadyClock.h"
#include "server/WebHost.h"

namespace {

// Handed to StatusPageHtml with every page it builds.
constexpr int kStatusRefreshSeconds = 10;

// A volatile sig_atomic_t is what a signal handler may write; the main loop reads it on each pass.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    using namespace tv::server;
    ServerConfig config;
    // The default web root lies beside the program in the build, in share/hearthlink installed.
    config.webRoot = ResolveBesides(config.webRoot, tv::ServerFilesFolder(tv::ProgramFolder(argv[0])));
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A standard option answered here ends the program with the returned exit code.
        if (auto answered = tv::AnswerStandardOption("hearthlink-server", arg, ServerHelpText(), std::cout))
            return *answered;
        // --config with nothing after it falls through to RefuseOption; a later --config replaces
        // an earlier one whole.
        if (arg == "--config" && i + 1 < argc) {
            std::string error;
            auto read = ReadServerConfig(argv[++i], error);
            if (!read) {
                std::cerr << "hearthlink-server: " << error << '\n';
                return 2;
            }
            config = *read;
            continue;
        }
        return tv::RefuseOption("hearthlink-server", arg, std::cerr);
    }

    try {
        ServerLog log(&std::cout);
        auto spec = ParseStoreSpec(config.store);
        // Thrown as StoreError so the catch below prints it and exits with 1.
        if (!spec) throw StoreError("store " + config.store + ": needs sqlite:PATH or postgresql:CONNINFO");
        std::unique_ptr<Store> store = OpenStore(*spec);
        // On PostgreSQL the server shares its lobby with the others on the same database.
        std::unique_ptr<PostgresBus> bus;
        // Only a PostgreSQL store gets a bus; with SQLite, bus stays null and LobbyServer receives
        // nullptr.
        if (spec->kind == StoreSpec::Kind::Postgres)
            bus = std::make_unique<PostgresBus>(spec->target, std::chrono::milliseconds(config.peerServerTimeoutMs));
        tv::PosixUdpSocket socket;
        socket.sharePort = config.udpSharePort;
        if (!socket.open(config.udpHost, config.udpPort)) {
            std::cerr << "hearthlink-server: cannot bind UDP " << config.udpHost << ":" << config.udpPort << '\n';
            return 1;
        }
        // 4 << 20 asks for a receive buffer of 4 MiB.
        socket.setReceiveBuffer(4 << 20);
        // WebHost is constructed after the store and socket, so it is destroyed before them.
        WebHost web(config);
        std::string error;
        if (!web.start(error)) {
            std::cerr << "hearthlink-server: " << error << '\n';
            return 1;
        }
        std::error_code ec;
        // Checked only to log it; with no folder, WebHost serves no files.
        if (!std::filesystem::is_directory(config.webRoot, ec))
            log.event("web root " + config.webRoot + " is not a folder: only msip.txt is served");
        SteadyClock clock;
        LobbyServer server(config, *store, socket, clock, log, bus.get());
        // The handlers are installed only after everything has started, so a signal during
        // start-up ends the process the default way.
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        log.event("lobby service on udp " + config.udpHost + ":" + std::to_string(socket.localPort()) +
                  ", web host on http://" + config.webHost + ":" + std::to_string(web.port()) +
                  " (status page /status) serving " +
                  config.webRoot + ", store " + (bus ? "postgresql, server " + std::to_string(bus->serverId()) + " of the shared lobby" : config.store));
        // The status page is made again at most once a second, and only when it changed.
        std::optional<LobbyStatus> shown;
        // nextStatus advances by whole seconds from its start rather than from now, so after a
        // long pass the next checks come quickly until it catches up.
        auto nextStatus = std::chrono::steady_clock::now();
        while (!stopRequested) {
            // Waits at most 20 ms for a datagram, so the stop flag and the status time are looked
            // at about that often.
            socket.waitReadable(20);
            server.pollSocket();
            if (std::chrono::steady_clock::now() < nextStatus) continue;
            nextStatus += std::chrono::seconds(1);
            // An unchanged status skips building the HTML.
            if (LobbyStatus now = server.status(); now != shown) {
                web.publishStatusPage(StatusPageHtml(now, kStatusRefreshSeconds));
                shown = std::move(now);
            }
        }
        log.event("stopping");
        web.stop();
    } catch (const std::exception& e) {
        std::cerr << "hearthlink-server: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
