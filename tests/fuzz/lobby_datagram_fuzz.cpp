// The lobby client's handling of what its server sends, through its models (chat, guild,
// games, downloads, login and update replies): a client logged in as a guild member gets
// the input as datagrams from its server, one per line, with a second of the clock between
// them. A line starting with '~' goes as it is; any other is framed as a server record to
// this client ("*/t:/N:/" line ":/" client id "*/"), so that it reaches the models.
// Logging in costs far more than an input: the logged-in client is kept from input to
// input with its state put back as it was after the login, and made anew only when an
// input ended its session.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzScratch.h"
#include "lobby/LobbyClient.h"
#include "lobby/LobbyTestDoubles.h"
#include "platform/download/FakeDownloader.h"

namespace {

using namespace tv;

const UdpAddress kServer{0x7f000001, 677};

struct LoggedInClient {
    LoggedInClient()
        : client(state, session,
                 lobby::LobbyServices{socket, clock, random, downloader,
                                      [](const std::string&, std::uint16_t port) -> std::optional<UdpAddress> {
                                          return UdpAddress{kServer.ip, port};
                                      },
                                      [](const std::string&) { return true; },
                                      [](const std::string&) { return nullptr; },
                                      [](const std::string&) { return false; }},
                 fuzz::Scratch() + "lobby") {
        client.firstLocalPort = 450;
        client.open();
        state.serverAddress = "127.0.0.1";
        client.loginPopupLoaded("10.0.0.5");
        client.login({"ann", "pw", "Wolves", "10.0.0.5"});
        client.poll();
        deliver("2:/0:/17:/0");
        client.poll();
    }
    void deliver(std::string_view line) {
        if (line.starts_with('~')) {
            socket.deliver(kServer, std::string(line.substr(1)));
            return;
        }
        socket.deliver(kServer, "*/t:/" + std::to_string(++number) + ":/" + std::string(line) + ":/" +
                                    std::to_string(client.connection().clientId) + "*/");
    }
    void drain() {
        state.notices.clear();
        state.events.clear();
        state.sounds.clear();
        state.fileMessages.clear();
        socket.sent.clear();
    }

    testing::FakeUdpSocket socket;
    testing::ManualClock clock;
    testing::FixedRandom random{0.5f};
    FakeDownloader downloader;
    lobby::LobbyState state;
    SessionState session;
    lobby::LobbyClient client;
    int number = 1000;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool folder = std::filesystem::create_directories(fuzz::Scratch() + "lobby") || true;
    (void)folder;
    static std::unique_ptr<LoggedInClient> kept;
    static lobby::LobbyState afterLogin;
    if (!kept || !kept->client.connection().loggedIn || kept->client.state().updatePending) {
        kept = std::make_unique<LoggedInClient>();
        afterLogin = kept->state;
    }
    LoggedInClient& c = *kept;
    c.state = afterLogin;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        c.deliver(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        c.clock.advance(1000);
        c.client.poll();
        c.drain();
    }
    return 0;
}
