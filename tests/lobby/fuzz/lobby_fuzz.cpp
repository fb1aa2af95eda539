// libFuzzer driver: arbitrary datagrams to the lobby client's parser and to
// the lobby server (as a login, a chat line, an acknowledgement, a game
// announcement ... from a logged-in sender). Built by hand with clang:
//   tests/lobby/fuzz/build.sh && /tmp/lobby_fuzz -max_total_time=600 corpus/
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lobby/GameServerLink.h"
#include "lobby/LobbyConnection.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyTestDoubles.h"
#include "server/LobbyServer.h"
#include "server/SqliteStore.h"

namespace {

using namespace tv;

const UdpAddress kServer{0x7f000001, 677};
const UdpAddress kClient{0x7f000001, 4500};

struct World {
    World() {
        config.argonOps = 1;
        config.argonMemKiB = 8;
        config.endpointRecordsPerSecond = 1e6;
        config.endpointBurst = 1e6;
        config.passwordRecordsPerSecond = 1e6;
        config.passwordBurst = 1e6;
        config.passwordWorkers = 0;  // hashes done at once: one input, one outcome
        store = std::make_unique<server::SqliteStore>(":memory:");
        server = std::make_unique<server::LobbyServer>(config, *store, serverSocket, clock, log);
        // A user who is logged in from kClient, so records past the user
        // number check reach every service.
        server->handleDatagram(kClient, "*/1>/1:/ann:/pw:/a@b:/N>/7<>127.0.0.1>/4500*/");
        server->tick();
        serverSocket.sent.clear();
        server->handleDatagram(kClient, "*/1>/4:/Guests:/ann:/pw:/1.3>/8<>127.0.0.1>/4500*/");
        server->tick();
        // The login reply: token:/number:/2:/0:/user number:/...
        for (const auto& d : serverSocket.sent)
            for (const auto& record : lobby::SplitOn(d, "*/"))
                if (auto f = lobby::SplitOn(record, ":/"); f.size() > 4 && f[2] == "2" && f[3] == "0") user = std::string(f[4]);
        server->handleDatagram(kClient, "*/1>/5:/" + user + ":/Wolves:/pw:/WLV:/*/");
        server->tick();
        clientSocket.open("", 450);
        lobby = std::make_unique<lobby::LobbyConnection>(clientSocket, clock, handler);
        lobby->setServer(kServer);
        lobby->clientId = 123;
        link = std::make_unique<lobby::GameServerLink>(linkSocket, clock);
        link->open(kServer);
    }
    testing::ManualClock clock;
    std::string user = "1";  // the user number the login gave
    server::ServerConfig config;
    server::ServerLog log{nullptr};
    testing::FakeUdpSocket serverSocket, clientSocket, linkSocket;
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::LobbyServer> server;
    testing::RecordingHandler handler;
    std::unique_ptr<lobby::LobbyConnection> lobby;
    std::unique_ptr<lobby::GameServerLink> link;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    world.lobby->handleDatagram(input);
    world.link->handleDatagram(input);
    // The server sees the input as it is and framed as a record of the
    // logged-in user, from the user's own address and from a stranger's.
    world.server->handleDatagram(kClient, input);
    world.server->handleDatagram(UdpAddress{0x7f000002, 999}, input);
    // Framed inputs may write U where the user number goes.
    std::string framed = "*/" + std::string(input) + "*/";
    for (std::size_t at = framed.find(":/U"); at != std::string::npos; at = framed.find(":/U", at + 2))
        framed.replace(at + 2, 1, world.user);
    world.server->handleDatagram(kClient, framed);
    world.clock.advance(static_cast<std::uint32_t>(size) * 97);
    world.server->tick();
    world.lobby->poll();
    world.serverSocket.sent.clear();
    world.clientSocket.sent.clear();
    world.handler.events.clear();
    return 0;
}
