#pragma once
// A real server and real lobby clients talking over loopback UDP, all on one
// thread and one hand-driven clock, so time-outs are tested without waiting.
#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>

#include "lobby/GameServerLink.h"
#include "lobby/LobbyConnection.h"
#include "lobby/LobbyRequests.h"
#include "lobby/LobbyTestDoubles.h"  // tests/lobby
#include "platform/udp/PosixUdpSocket.h"
#include "server/LobbyServer.h"
#include "server/SqliteStore.h"

namespace tv::testing {

inline constexpr std::uint32_t kLoopback = 0x7f000001;

// A socket that can lose the acknowledgements it is asked to send.
class LossySocket : public PosixUdpSocket {
public:
    bool dropAcks = false;
    bool sendTo(const UdpAddress& to, std::string_view bytes) override {
        if (dropAcks && bytes.starts_with("*/1>/0:/")) return true;
        return PosixUdpSocket::sendTo(to, bytes);
    }
};

// What the lobby screens will do with the replies that drive a login.
class ScriptedClient : public RecordingHandler {
public:
    ScriptedClient(Clock& clock, const UdpAddress& server) : lobby(socket, clock, *this) {
        lobby.bind(0);
        lobby.setServer(server);
        lobby.localAddress = "127.0.0.1";
    }
    void registerAs(const std::string& user, const std::string& pw, float draw = 0.25f) {
        FixedRandom r(draw);
        lobby.drawClientId(r);
        lobby.seenMessages().Reset();
        registeredName = user;
        registeredPassword = pw;
        lobby::request::Register(lobby, user, pw, user + "@example.org", "North");
    }
    void loginAs(const std::string& guild, const std::string& user, const std::string& pw, float draw = 0.5f) {
        FixedRandom r(draw);
        lobby.drawClientId(r);
        lobby.seenMessages().Reset();
        lobby::request::Login(lobby, guild, user, pw);
    }
    void onRegistrationReply(std::int32_t code) override {
        RecordingHandler::onRegistrationReply(code);
        if (code == 0) lobby::request::Login(lobby, "Guests", registeredName, registeredPassword);
    }
    void onLoginReply(std::int32_t code, std::int16_t user, std::int32_t extra) override {
        RecordingHandler::onLoginReply(code, user, extra);
        if (code != 0) return;
        lobby.lobbyUserNumber = user;
        lobby.loggedIn = true;
        lobby::request::AfterLogin(lobby);
        lobby.startWatchdog();
    }
    void onExpelled() override {
        RecordingHandler::onExpelled();
        lobby.loggedIn = false;
        lobby.close();
    }
    bool saw(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    bool sawPrefix(const std::string& p) const {
        for (const auto& e : events)
            if (e.starts_with(p)) return true;
        return false;
    }

    LossySocket socket;
    lobby::LobbyConnection lobby;
    std::string registeredName, registeredPassword;
};

class LobbyHarness {
public:
    explicit LobbyHarness(std::function<void(server::ServerConfig&)> adjust = {}) {
        config.argonOps = 1;  // the cheapest Argon2id: tests hash many passwords
        config.argonMemKiB = 8;
        config.passwordRecordsPerSecond = 1000;  // every test client is on 127.0.0.1
        config.passwordBurst = 1000;
        if (adjust) adjust(config);
        socket.open("127.0.0.1", 0);
        socket.setReceiveBuffer(4 << 20);
        if (config.store == server::ServerConfig{}.store) store = std::make_unique<server::SqliteStore>(":memory:");
        else store = server::OpenStore(*server::ParseStoreSpec(config.store));
        server = std::make_unique<server::LobbyServer>(config, *store, socket, clock, log);
    }
    UdpAddress address() const { return UdpAddress{kLoopback, socket.localPort()}; }

    ScriptedClient& client() {
        clients.push_back(std::make_unique<ScriptedClient>(clock, address()));
        return *clients.back();
    }

    static std::string passwordOf(const std::string& name) { return "secret-" + name; }
    // Registers and logs in one user (password passwordOf(name)), with everything that
    // follows a login.
    ScriptedClient& join(const std::string& name, float draw) {
        ScriptedClient& c = client();
        c.registerAs(name, passwordOf(name), draw);
        EXPECT_TRUE(pump([&] { return c.lobby.loggedIn && c.saw("users-cleared") == false && c.sawPrefix("room "); }))
            << name;
        settle();
        return c;
    }

    // Runs server and clients until the condition holds (or about two seconds pass).
    // Loopback datagrams are queued by the time sendto returns, so rounds need
    // no sleep; the short waits later on only guard against a busy machine.
    bool pump(const std::function<bool()>& done, int rounds = 300) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (int i = 0; i < rounds && std::chrono::steady_clock::now() < limit; ++i) {
            round();
            if (done()) return true;
            if (i > 20) {
                pollfd p{socket.fd(), POLLIN, 0};
                ::poll(&p, 1, 1);
            }
        }
        return done();
    }
    void round() {
        server->pollSocket();
        for (auto& c : clients) c->lobby.poll();
        for (auto& extra : extras) extra();
    }
    // Lets what is in flight arrive and be answered.
    void settle() {
        for (int i = 0; i < 6; ++i) round();
    }

    // Moves time on in steps, letting everyone react at each step.
    void advance(std::uint32_t ms, std::uint32_t step = 1000) {
        for (std::uint32_t done = 0; done < ms; done += step) {
            clock.advance(std::min(step, ms - done));
            settle();
        }
    }

    ManualClock clock;
    server::ServerConfig config;
    std::ostringstream logText;
    server::ServerLog log{&logText};
    PosixUdpSocket socket;
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::LobbyServer> server;
    std::vector<std::unique_ptr<ScriptedClient>> clients;
    std::vector<std::function<void()>> extras;  // more sockets to poll each round
};

// A game announced over the in-game socket, as a host does after leaving the lobby.
struct AnnouncedGame {
    explicit AnnouncedGame(LobbyHarness& h) : link(socket, h.clock) {
        link.open(h.address(), 0);
        link.hosting = true;
        h.extras.push_back([this] { link.poll(); });
    }
    PosixUdpSocket socket;
    lobby::GameServerLink link;
};

}  // namespace tv::testing
