// Load generator for hearthlink-server, on loopback only. It starts the
// server in a child process, logs in simulated lobby clients (the real client
// protocol layer, one UDP socket each) from worker processes, lets them keep
// alive every 5 s and chat in rooms, and prints the server's CPU use and
// whether any record went unacknowledged. Bounded in clients and time; it
// stops by itself.
//
//   lobby_load [--clients 20000] [--room 500] [--seconds 30] [--big-lines 2]
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lobby/LobbyConnection.h"
#include "lobby/LobbyRequests.h"
#include "platform/udp/PosixUdpSocket.h"
#include "server/LobbyServer.h"
#include "server/PasswordHasher.h"
#include "server/SteadyClock.h"

namespace {

using namespace tv;
using WallClock = std::chrono::steady_clock;

struct Options {
    int clients = 20000;
    int room = 500;
    int seconds = 30;
    double bigLines = 2;  // chat lines per second in the big room
    int smallRooms = 10;
    int smallRoomSize = 50;
    int workers = 2;  // each process may hold only so many sockets
    double loginsPerSecond = 400;  // per worker
};

constexpr int kLoginDeadlineSeconds = 120;

void WriteLine(int fd, const std::string& s) {
    std::string line = s + "\n";
    if (::write(fd, line.data(), line.size()) < 0) std::perror("write");
}

std::string ReadLine(int fd) {
    std::string s;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n') s += c;
    return s;
}

// ---- the server process ----

volatile sig_atomic_t stopServer = 0;

[[noreturn]] void RunServer(const Options& o, int out) {
    signal(SIGTERM, [](int) { stopServer = 1; });
    server::ServerConfig config;
    config.argonOps = 1;  // the cheapest Argon2id: the test is the lobby, not the hash
    config.argonMemKiB = 8;
    config.addressRecordsPerSecond = 1e6;  // every client comes from 127.0.0.1
    config.addressBurst = 1e6;
    config.passwordRecordsPerSecond = 1e6;
    config.passwordBurst = 1e6;
    config.rooms = {"Big"};
    for (int i = 1; i <= o.smallRooms; ++i) config.rooms.push_back("Room" + std::to_string(i));
    server::Store store(":memory:");
    server::PasswordHasher hasher(1, 8);
    std::string hash = hasher.hash("pw");
    for (int i = 0; i < o.clients; ++i) store.addUser("u" + std::to_string(i), hash, "", "");
    PosixUdpSocket socket;
    socket.open("127.0.0.1", 0);
    socket.setReceiveBuffer(4 << 20);
    server::SteadyClock clock;
    server::ServerLog log(nullptr);
    server::LobbyServer lobby(config, store, socket, clock, log);
    WriteLine(out, std::to_string(socket.localPort()));
    auto lastReport = WallClock::now();
    while (!stopServer) {
        socket.waitReadable(5);
        lobby.pollSocket(4096);
        if (WallClock::now() - lastReport > std::chrono::seconds(5)) {
            lastReport = WallClock::now();
            const auto& s = lobby.stats();
            std::fprintf(stderr, "  server: %zu logged in, %llu in, %llu out, %llu repeats, %llu lost, %llu limited\n",
                         lobby.loggedInCount(), (unsigned long long)s.datagramsIn, (unsigned long long)s.recordsOut,
                         (unsigned long long)s.resends, (unsigned long long)s.lostRecords,
                         (unsigned long long)s.rateLimited);
        }
    }
    const auto& s = lobby.stats();
    std::ostringstream report;
    report << s.datagramsIn << ' ' << s.recordsOut << ' ' << s.acksIn << ' ' << s.resends << ' ' << s.lostRecords << ' '
           << lobby.unacknowledgedCount() << ' ' << s.rateLimited << ' ' << lobby.loggedInCount();
    WriteLine(out, report.str());
    _exit(0);
}

// ---- a worker process of clients ----

struct SimClient : lobby::LobbyHandler {
    SimClient(UdpSocket& s, tv::Clock& c) : lobby(s, c, *this) {}
    void onLoginReply(std::int32_t code, std::int16_t user, std::int32_t) override {
        if (code != 0) {
            ++refused;
            return;
        }
        lobby.lobbyUserNumber = user;
        lobby.loggedIn = true;
        lobby.startWatchdog();
        lobby::request::AfterLogin(lobby);
        if (!room.empty()) lobby::request::ChooseRoom(lobby, room);
        askedAt = WallClock::now();
    }
    void onUsersComplete() override { joined = true; }
    void onChatLine(const std::string&, const std::string&) override { ++linesHeard; }
    void onConnectionLost() override { ++lost; }

    lobby::LobbyConnection lobby;
    std::string room;
    WallClock::time_point askedAt{};  // when the login or room choice went out
    bool joined = false;
    int refused = 0;
    int lost = 0;
    std::uint64_t linesHeard = 0;
};

[[noreturn]] void RunWorker(const Options& o, int first, int count, std::uint16_t port, int in, int out) {
    server::SteadyClock clock;
    std::vector<std::unique_ptr<PosixUdpSocket>> sockets;
    std::vector<std::unique_ptr<SimClient>> clients;
    int epoll = epoll_create1(0);
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<PosixUdpSocket>();
        if (!s->open("127.0.0.1", 0)) {
            std::fprintf(stderr, "worker: cannot open socket %d\n", i);
            _exit(1);
        }
        auto c = std::make_unique<SimClient>(*s, clock);
        c->lobby.setServer(UdpAddress{0x7f000001, port});
        c->lobby.localAddress = "127.0.0.1";
        int global = first + i;
        if (global < o.room) c->room = "Big";
        else if (global < o.room + o.smallRooms * o.smallRoomSize)
            c->room = "Room" + std::to_string(1 + (global - o.room) / o.smallRoomSize);
        epoll_event ev{EPOLLIN, {.u32 = static_cast<std::uint32_t>(i)}};
        epoll_ctl(epoll, EPOLL_CTL_ADD, s->fd(), &ev);
        sockets.push_back(std::move(s));
        clients.push_back(std::move(c));
    }

    std::mt19937 rng(first + 1);
    std::vector<epoll_event> ready(1024);
    int nextLogin = 0;
    auto start = WallClock::now();
    auto lastSweep = start;
    bool reportedReady = false;
    int sweeps = 0;
    int retries = 0;
    bool chatting = false;
    std::uint64_t linesSent = 0;
    auto nextBig = start, nextSmall = start;
    std::vector<int> big, small;
    for (int i = 0; i < count; ++i) (clients[i]->room == "Big" ? big : small).push_back(i);

    for (;;) {
        auto now = WallClock::now();
        // Pace the logins; a busy server may drop a datagram while a 500-user
        // room fills, so a client that hears nothing for 5 s asks again, as a
        // player would.
        double elapsed = std::chrono::duration<double>(now - start).count();
        while (nextLogin < count && nextLogin < elapsed * o.loginsPerSecond + 20) {
            SimClient& c = *clients[nextLogin];
            c.lobby.clientId = first + nextLogin + 1;
            lobby::request::Login(c.lobby, "Guests", "u" + std::to_string(first + nextLogin), "pw");
            c.askedAt = now;
            ++nextLogin;
        }
        int n = epoll_wait(epoll, ready.data(), static_cast<int>(ready.size()), 2);
        for (int k = 0; k < n; ++k) clients[ready[k].data.u32]->lobby.poll();
        if (now - lastSweep > std::chrono::milliseconds(250)) {
            lastSweep = now;
            for (auto& c : clients) c->lobby.poll();  // timers: keep-alives, watchdog
            for (int i = 0; i < nextLogin; ++i) {
                SimClient& c = *clients[i];
                if (now - c.askedAt < std::chrono::seconds(5)) continue;
                if (!c.lobby.loggedIn) {
                    c.lobby.clientId += 1000000;
                    lobby::request::Login(c.lobby, "Guests", "u" + std::to_string(first + i), "pw");
                    c.askedAt = now;
                    ++retries;
                } else if (!c.room.empty() && !c.joined) {
                    lobby::request::ChooseRoom(c.lobby, c.room);
                    c.askedAt = now;
                    ++retries;
                }
            }
            if (!reportedReady) {
                bool all = true;
                for (auto& c : clients) all = all && c->lobby.loggedIn && (c->room.empty() || c->joined);
                if (++sweeps % 20 == 0) {
                    int in = 0, joined = 0;
                    for (auto& c : clients) in += c->lobby.loggedIn, joined += c->joined;
                    std::fprintf(stderr, "  worker %d: %d of %d logged in, %d in their rooms, %d retries\n", first, in,
                                 count, joined, retries);
                }
                if (all) {
                    reportedReady = true;
                    WriteLine(out, "ready");
                } else if (elapsed > kLoginDeadlineSeconds) {
                    WriteLine(out, "timeout");
                    _exit(1);
                }
            }
        }
        // The parent says when to chat and when to stop.
        pollfd p{in, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) {
            std::string command = ReadLine(in);
            if (command == "chat") chatting = true;
            if (command == "stop" || command.empty()) break;
        }
        if (chatting && !big.empty() && now >= nextBig) {
            nextBig = now + std::chrono::microseconds(static_cast<long>(1e6 / o.bigLines));
            SimClient& c = *clients[big[rng() % big.size()]];
            lobby::request::ChatLine(c.lobby, "big room line " + std::to_string(linesSent++));
        }
        if (chatting && !small.empty() && now >= nextSmall) {
            nextSmall = now + std::chrono::seconds(1);
            for (int r = 0; r < o.smallRooms; ++r) {
                int member = o.room + r * o.smallRoomSize + static_cast<int>(rng() % o.smallRoomSize) - first;
                if (member < 0 || member >= count) continue;
                lobby::request::ChatLine(clients[member]->lobby, "small room line " + std::to_string(linesSent++));
            }
        }
    }
    std::uint64_t heard = 0;
    int loggedIn = 0, refused = 0, lost = 0;
    for (auto& c : clients) {
        heard += c->linesHeard;
        loggedIn += c->lobby.loggedIn;
        refused += c->refused;
        lost += c->lost;
    }
    WriteLine(out, std::to_string(loggedIn) + " " + std::to_string(refused) + " " + std::to_string(lost) + " " +
                       std::to_string(linesSent) + " " + std::to_string(heard));
    _exit(0);
}

double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        double v = std::atof(argv[i + 1]);
        if (a == "--clients") o.clients = static_cast<int>(v);
        else if (a == "--room") o.room = static_cast<int>(v);
        else if (a == "--seconds") o.seconds = static_cast<int>(v);
        else if (a == "--big-lines") o.bigLines = v;
        else {
            std::fprintf(stderr, "usage: lobby_load [--clients N] [--room N] [--seconds N] [--big-lines N]\n");
            return 2;
        }
    }
    o.clients = std::clamp(o.clients, 1, 40000);
    o.seconds = std::clamp(o.seconds, 1, 300);
    o.room = std::clamp(o.room, 0, o.clients);
    o.workers = o.clients > 9000 ? (o.clients + 9999) / 10000 : 1;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    int serverPipe[2];
    if (pipe(serverPipe) != 0) return 1;
    pid_t serverPid = fork();
    if (serverPid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        RunServer(o, serverPipe[1]);
    }
    auto port = static_cast<std::uint16_t>(std::stoi(ReadLine(serverPipe[0])));
    std::printf("server pid %d on 127.0.0.1:%u; %d clients in %d workers, big room %d, %d rooms of %d\n",
                serverPid, port, o.clients, o.workers, o.room, o.smallRooms, o.smallRoomSize);

    struct Worker {
        pid_t pid;
        int to;
        int from;
    };
    std::vector<Worker> workers;
    int per = (o.clients + o.workers - 1) / o.workers;
    auto loginStart = WallClock::now();
    double cpuAtStart = CpuSeconds(serverPid);
    for (int w = 0; w < o.workers; ++w) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) return 1;
        int first = w * per;
        int count = std::min(per, o.clients - first);
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            RunWorker(o, first, count, port, down[0], up[1]);
        }
        workers.push_back({pid, down[1], up[0]});
    }
    bool ok = true;
    for (auto& w : workers) ok = ReadLine(w.from) == "ready" && ok;
    double loginSeconds = std::chrono::duration<double>(WallClock::now() - loginStart).count();
    double loginCpu = CpuSeconds(serverPid) - cpuAtStart;
    if (!ok) std::printf("not every client logged in within %d s\n", kLoginDeadlineSeconds);
    std::printf("logins: %d clients in %.1f s, server CPU %.1f s (%.0f%% of one core)\n", o.clients, loginSeconds,
                loginCpu, 100 * loginCpu / loginSeconds);

    for (auto& w : workers) WriteLine(w.to, "chat");
    double cpu0 = CpuSeconds(serverPid);
    auto t0 = WallClock::now();
    std::this_thread::sleep_for(std::chrono::seconds(o.seconds));
    double cpu1 = CpuSeconds(serverPid);
    double wall = std::chrono::duration<double>(WallClock::now() - t0).count();

    for (auto& w : workers) WriteLine(w.to, "stop");
    long loggedIn = 0, refused = 0, lost = 0;
    unsigned long long sent = 0, heard = 0;
    for (auto& w : workers) {
        std::istringstream r(ReadLine(w.from));
        long a = 0, b = 0, c = 0;
        unsigned long long d = 0, e = 0;
        r >> a >> b >> c >> d >> e;
        loggedIn += a, refused += b, lost += c, sent += d, heard += e;
        waitpid(w.pid, nullptr, 0);
    }
    // Let the last repeats run out before asking the server for its figures.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(serverPid, SIGTERM);
    std::istringstream s(ReadLine(serverPipe[0]));
    unsigned long long in = 0, out = 0, acks = 0, resends = 0, lostRecords = 0, unacked = 0, limited = 0, sessions = 0;
    s >> in >> out >> acks >> resends >> lostRecords >> unacked >> limited >> sessions;
    waitpid(serverPid, nullptr, 0);

    std::printf("steady state: %.1f s, server CPU %.2f s = %.1f%% of one core (goal: under 50%%)\n", wall, cpu1 - cpu0,
                100 * (cpu1 - cpu0) / wall);
    std::printf("clients logged in at the end: %ld, refused logins: %ld, watchdog losses: %ld\n", loggedIn, refused, lost);
    std::printf("chat lines sent: %llu, lines heard by other clients: %llu\n", sent, heard);
    std::printf("server: datagrams in %llu, records out %llu, acknowledged %llu, repeats %llu, rate-limited %llu\n", in,
                out, acks, resends, limited);
    std::printf("lost acknowledgements (records given up): %llu; still unacknowledged at stop: %llu\n", lostRecords,
                unacked);
    return ok && lostRecords == 0 ? 0 : 1;
}
