// Two hearthlink-server processes on one PostgreSQL database, with real
// lobby clients on each: one lobby for them all, a server killed outright,
// and the database restarting under them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <fstream>
#include <thread>

#include "LobbyHarness.h"
#include "PgCluster.h"
#include "lobby/GameServerLink.h"

namespace tv::testing {
namespace {

// One server process, its port read from its first log line.
class ServerProcess {
public:
    // `sharedPort`: listen on that port beside other servers (0: a port of its own).
    ServerProcess(const std::string& name, const std::string& conninfo, std::optional<std::uint16_t> sharedPort = {}) {
        std::string folder = SharedCluster().folder();
        config_ = folder + "/" + name + ".cfg";
        std::ofstream(config_) << "udp_host = 127.0.0.1\nudp_port = " << sharedPort.value_or(0)
                               << "\nudp_share_port = " << (sharedPort ? "yes" : "no") << "\nweb_host = 127.0.0.1\nweb_port = 0\n"
                               << "store = postgresql:" << conninfo << "\n"
                               << "argon2_ops = 1\nargon2_mem_kib = 8\npassword_rate = 1000\npassword_burst = 1000\n"
                               << "peer_server_timeout_ms = 2000\n";
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::execl(HEARTHLINK_SERVER, HEARTHLINK_SERVER, "--config", config_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
        char line[512];
        while (port_ == 0 && std::fgets(line, sizeof line, output_)) {
            std::string text = line;
            auto at = text.find("lobby service on udp 127.0.0.1:");
            if (at != std::string::npos) port_ = static_cast<std::uint16_t>(std::atoi(text.c_str() + at + 31));
        }
        if (port_ == 0) throw std::runtime_error(name + " did not start");
        // The rest of its log goes on being read, so the server never blocks on a full pipe.
        reader_ = std::thread([this] {
            char rest[512];
            while (std::fgets(rest, sizeof rest, output_))
                if (std::strstr(rest, "Z login ")) ++logins_;  // after the time stamp
        });
    }
    ~ServerProcess() {
        stop(SIGTERM);
        if (reader_.joinable()) reader_.join();
        std::fclose(output_);
    }
    void stop(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    UdpAddress address() const { return UdpAddress{kLoopback, port_}; }
    // SIGSTOP / SIGCONT: a server that is only out of reach for a while.
    void freeze(bool frozen) { ::kill(pid_, frozen ? SIGSTOP : SIGCONT); }
    int logins() const { return logins_; }

private:
    std::string config_;
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    std::thread reader_;
    std::uint16_t port_ = 0;
    std::atomic<int> logins_{0};
};

class TwoServers : public ::testing::Test {
protected:
    TwoServers() : conninfo(SharedCluster().freshDatabase("t_two_servers")) {}
    void startApart() {
        a = std::make_unique<ServerProcess>("a", conninfo);
        b = std::make_unique<ServerProcess>("b", conninfo);
    }
    ScriptedClient& client(const ServerProcess& server) {
        clients.push_back(std::make_unique<ScriptedClient>(clock, server.address()));
        return *clients.back();
    }
    // Registers and logs in, and waits for the lobby that follows.
    ScriptedClient& join(const ServerProcess& server, const std::string& name, float draw) {
        ScriptedClient& c = client(server);
        c.registerAs(name, "secret-" + name, draw);
        EXPECT_TRUE(pump([&] { return c.lobby.loggedIn && c.sawPrefix("room "); })) << name;
        return c;
    }
    // Polls every client until the condition holds, for some seconds at most.
    bool pump(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            for (auto& c : clients) c->lobby.poll();
            for (auto& extra : extras) extra();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    static std::string userLine(const ScriptedClient& c, const std::string& name) {
        return "user " + name + " " + std::to_string(c.lobby.lobbyUserNumber);
    }

    std::string conninfo;
    ManualClock clock;
    std::unique_ptr<ServerProcess> a, b;
    std::vector<std::unique_ptr<ScriptedClient>> clients;
    std::vector<std::function<void()>> extras;
};

TEST_F(TwoServers, OneLobbyAcrossThemThroughAKillAndADatabaseRestart) {
    startApart();
    ScriptedClient& ann = join(*a, "ann", 0.25f);
    ScriptedClient& bob = join(*b, "bob", 0.35f);
    ScriptedClient& cat = join(*b, "cat", 0.45f);
    EXPECT_NE(ann.lobby.lobbyUserNumber, bob.lobby.lobbyUserNumber);

    // A user is logged in at one server at most.
    ScriptedClient& twin = client(*a);
    twin.loginAs("Guests", "bob", "secret-bob", 0.55f);
    ASSERT_TRUE(pump([&] { return twin.sawPrefix("login "); }));
    EXPECT_TRUE(twin.saw("login 3 0 0"));

    // One room across both, each seeing the other in its list.
    for (ScriptedClient* c : {&ann, &bob, &cat}) {
        lobby::request::ChooseRoom(c->lobby, "Lobby");
        ASSERT_TRUE(pump([&] { return c->saw("users-complete"); }));
    }
    EXPECT_TRUE(pump([&] { return ann.saw(userLine(bob, "bob")) && ann.saw(userLine(cat, "cat")); }));
    EXPECT_TRUE(cat.saw(userLine(ann, "ann")));

    // Chat in the room, in order, and private lines both ways.
    for (ScriptedClient* c : {&ann, &bob, &cat}) c->events.clear();
    for (int i = 1; i <= 3; ++i) lobby::request::ChatLine(ann.lobby, "line " + std::to_string(i));
    lobby::request::ChatLine(bob.lobby, "from b");
    lobby::request::PrivateLine(ann.lobby, bob.lobby.lobbyUserNumber, "to bob");
    lobby::request::PrivateLine(bob.lobby, ann.lobby.lobbyUserNumber, "to ann");
    ASSERT_TRUE(pump([&] { return cat.events.size() >= 4 && bob.events.size() >= 4 && ann.events.size() >= 2; }));
    std::vector<std::string> annsLines(cat.events.begin(), cat.events.end());
    std::erase_if(annsLines, [](const std::string& e) { return !e.starts_with("chat ann:"); });
    EXPECT_EQ(annsLines, (std::vector<std::string>{"chat ann: line 1", "chat ann: line 2", "chat ann: line 3"}));
    EXPECT_TRUE(cat.saw("chat bob: from b"));
    EXPECT_TRUE(ann.saw("chat bob: from b"));
    EXPECT_TRUE(bob.saw("chat |Private| ann: to bob"));
    EXPECT_TRUE(ann.saw("chat |Private| bob: to ann"));
    EXPECT_FALSE(cat.sawPrefix("chat |Private|"));

    // One guild: founded at A, joined at B, its members seen from both.
    lobby::request::FoundGuild(ann.lobby, "Wolves", "howl", "WLV", "");
    ASSERT_TRUE(pump([&] { return ann.sawPrefix("found-guild"); }));
    EXPECT_TRUE(ann.saw("found-guild 0"));
    lobby::request::JoinGuild(bob.lobby, "wolves", "howl");
    ASSERT_TRUE(pump([&] { return bob.sawPrefix("join-guild"); }));
    EXPECT_TRUE(bob.saw("join-guild 0"));

    // One game, announced at A by its host, listed at B.
    lobby::request::Logout(ann.lobby);
    ann.lobby.loggedIn = false;
    ann.lobby.close();
    PosixUdpSocket hostSocket;
    lobby::GameServerLink host(hostSocket, clock);
    host.open(a->address(), 0);
    host.hosting = true;
    extras.push_back([&] { host.poll(); });
    lobby::request::CreateGame(host, {"Swamp run", "", "127.0.0.1", "0", "ISDN", "main.qst", "Guests", "ann"});
    ASSERT_TRUE(pump([&] { return host.hostedGameNumber().has_value() && cat.sawPrefix("game "); }));
    EXPECT_TRUE(cat.saw("game " + std::to_string(*host.hostedGameNumber()) +
                        " Swamp run 127.0.0.1 0 ISDN main.qst  Guests ann"));
    ScriptedClient& dan = join(*b, "dan", 0.65f);  // a newcomer at B gets the list
    EXPECT_TRUE(pump([&] { return dan.sawPrefix("game "); }));

    // ann is back at A; A is killed: B's users chat on, and ann logs in at B.
    ScriptedClient& ann2 = client(*a);
    ann2.loginAs("Guests", "ann", "secret-ann", 0.27f);
    ASSERT_TRUE(pump([&] { return ann2.lobby.loggedIn; }));
    a->stop(SIGKILL);
    lobby::request::ChatLine(bob.lobby, "still here");
    EXPECT_TRUE(pump([&] { return cat.saw("chat bob: still here"); }));
    // Refused as logged in until B takes A for dead, then logged in at B.
    ScriptedClient& ann3 = client(*b);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ann3.lobby.loggedIn && std::chrono::steady_clock::now() < until) {
        ann3.events.clear();
        ann3.loginAs("Guests", "ann", "secret-ann", 0.28f);
        pump([&] { return ann3.sawPrefix("login "); });
        if (!ann3.lobby.loggedIn) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_TRUE(ann3.lobby.loggedIn);

    // The database goes away during a registration: the server waits for it
    // and answers once the user is kept; a restart loses none of them.
    SharedCluster().stop();
    ScriptedClient& eve = client(*b);
    eve.registerAs("eve", "secret-eve", 0.75f);
    pump([] { return false; }, std::chrono::seconds(1));
    EXPECT_FALSE(eve.sawPrefix("registration"));
    SharedCluster().start();
    EXPECT_TRUE(pump([&] { return eve.lobby.loggedIn; }, std::chrono::seconds(20)));
    EXPECT_TRUE(eve.saw("registration 0"));
    SharedCluster().restart();
    lobby::request::ChatLine(cat.lobby, "after the restart");
    EXPECT_TRUE(pump([&] { return bob.saw("chat cat: after the restart"); }));
    for (const char* name : {"ann", "bob", "cat", "dan", "eve"}) {
        ScriptedClient& again = client(*b);
        again.loginAs("Guests", name, std::string("secret-") + name, 0.9f);
        ASSERT_TRUE(pump([&] { return again.sawPrefix("login "); })) << name;
        EXPECT_FALSE(again.sawPrefix("login 1 ")) << name << ": not found after the restart";
    }
}

// Both servers on one port: the system spreads the clients over them by address, each
// client stays with its server, and all meet in one room.
TEST_F(TwoServers, OnOnePortEachClientStaysWithOneServerAndAllMeet) {
    a = std::make_unique<ServerProcess>("a", conninfo, std::uint16_t{0});
    b = std::make_unique<ServerProcess>("b", conninfo, a->address().port);
    ASSERT_EQ(b->address().port, a->address().port);
    constexpr int kClients = 20;  // all on one server by chance: 2 in a million
    std::vector<ScriptedClient*> all;
    for (int i = 0; i < kClients; ++i) {
        ScriptedClient& c = join(*a, "u" + std::to_string(i), 0.01f * static_cast<float>(i));
        ASSERT_TRUE(c.lobby.loggedIn) << i;
        lobby::request::ChooseRoom(c.lobby, "Trade");
        all.push_back(&c);
    }
    ASSERT_TRUE(pump([&] { return std::ranges::all_of(all, [](auto* c) { return c->saw("users-complete"); }); }));
    EXPECT_GT(a->logins(), 0);
    EXPECT_GT(b->logins(), 0);
    EXPECT_EQ(a->logins() + b->logins(), kClients);

    lobby::request::ChatLine(all.front()->lobby, "one port");
    EXPECT_TRUE(pump([&] {
        return std::all_of(all.begin() + 1, all.end(), [](auto* c) { return c->saw("chat u0: one port"); });
    }));
}

// A server the others took for dead while it was only out of reach claims its users
// again when it is back: they are in the room again for the others, and logged in once.
TEST_F(TwoServers, AServerTakenForDeadWhileOutOfReachClaimsItsUsersAgain) {
    startApart();
    ScriptedClient& ann = join(*a, "ann", 0.25f);
    ScriptedClient& bob = join(*b, "bob", 0.35f);
    for (ScriptedClient* c : {&ann, &bob}) {
        lobby::request::ChooseRoom(c->lobby, "Lobby");
        ASSERT_TRUE(pump([&] { return c->saw("users-complete"); }));
    }
    ASSERT_TRUE(pump([&] { return bob.saw(userLine(ann, "ann")); }));
    const std::string annLeft = "left " + std::to_string(ann.lobby.lobbyUserNumber) + " Lobby";

    a->freeze(true);
    EXPECT_TRUE(pump([&] { return bob.saw(annLeft); }, std::chrono::seconds(15))) << "B took A for dead";
    bob.events.clear();
    a->freeze(false);
    EXPECT_TRUE(pump([&] { return bob.saw(userLine(ann, "ann")); }, std::chrono::seconds(15))) << "ann is back";

    // Logged in at A still, so not at B; and the room is one again.
    ScriptedClient& twin = client(*b);
    twin.loginAs("Guests", "ann", "secret-ann", 0.55f);
    ASSERT_TRUE(pump([&] { return twin.sawPrefix("login "); }));
    EXPECT_TRUE(twin.saw("login 3 0 0"));
    lobby::request::ChatLine(ann.lobby, "back again");
    EXPECT_TRUE(pump([&] { return bob.saw("chat ann: back again"); }));
}

}  // namespace
}  // namespace tv::testing
