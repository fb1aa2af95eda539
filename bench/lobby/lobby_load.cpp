// Load generator for hearthlink-server, on loopback only. It starts the
// server in a child process, logs in simulated lobby clients (the real client
// protocol layer, one UDP socket each) from worker processes, lets them keep
// alive every 5 s and chat in rooms, and prints the server's CPU use and
// whether any record went unacknowledged. Bounded in clients and time; it
// stops by itself: every wait has a deadline, and the run ends with a message
// when the server or a worker dies.
//
// --attack runs 1,000 clients (4 to an address) while 20 other addresses
// send password work (registrations and wrong logins) at the rate the server
// allows them and one more address sweeps 60,000 source ports with one-byte
// datagrams; the server runs its default limits and Argon2id cost. It prints
// chat-line latency, lost connections and the server's peak memory.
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
#include <optional>
#include <thread>
#include <vector>

#include "lobby/LobbyConnection.h"
#include "lobby/LobbyRequests.h"
#include "platform/udp/PosixUdpSocket.h"
#include "server/LobbyServer.h"
#include "server/PasswordHasher.h"
#include "server/PostgresBus.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"
#include "server/SteadyClock.h"

namespace {

using namespace tv;
using WallClock = std::chrono::steady_clock;

const char* kUsage =
    "usage: lobby_load [--clients N] [--room N] [--seconds N] [--big-lines N] [--attack]\n"
    "  --clients N     simulated lobby clients (default 20000; 1000 with --attack)\n"
    "  --room N        of them, in the big chat room (default 500; 200 with --attack)\n"
    "  --seconds N     length of the chatting phase (default 30)\n"
    "  --big-lines N   chat lines a second in the big room (default 2)\n"
    "  --attack        password work from 20 addresses and a 60,000-port sweep meanwhile\n"
    "  --store postgresql:CONNINFO   the servers share this database (default: SQLite in memory)\n"
    "  --servers N     server processes on that database, clients spread over them (default 1)\n";

struct Options {
    int clients = 20000;
    int room = 500;
    int seconds = 30;
    double bigLines = 2;  // chat lines per second in the big room
    int smallRooms = 10;
    int smallRoomSize = 50;
    int workers = 2;  // each process may hold only so many sockets
    double loginsPerSecond = 400;  // per worker
    bool attack = false;
    std::string store;  // empty: SQLite in memory
    int servers = 1;
};

constexpr int kLoginDeadlineSeconds = 120;
constexpr int kReplyDeadlineSeconds = 30;  // for any answer of a child on its pipe
constexpr int kClientsPerAddress = 4;      // in an attack run, honest clients share addresses like this
constexpr int kLatencyBuckets = 500;       // chat-line latency in 10 ms steps, the last one open

// Honest clients of an attack run live on 127.0.1.x and up, attackers on 127.0.2.x, the sweep on 127.0.3.1.
std::uint32_t HonestAddress(int client) { return 0x7f000101u + static_cast<std::uint32_t>(client / kClientsPerAddress); }

void WriteLine(int fd, const std::string& s) {
    std::string line = s + "\n";
    if (::write(fd, line.data(), line.size()) < 0) std::perror("write");
}

std::vector<pid_t> children;  // the server, the workers and the attacker, ended on a failure

// A line from a child's pipe, or nothing when it does not come in time or the
// pipe ends (the child died). Without a deadline, waits as long as it takes
// but still notices a child that died.
std::optional<std::string> ReadLine(int fd, int deadlineSeconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(deadlineSeconds);
    std::string s;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
        if (left <= 0 || ::poll(&p, 1, std::min(left, 500)) < 0) return std::nullopt;
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char c;
        if (::read(fd, &c, 1) != 1) return std::nullopt;  // the other end is gone
        if (c == '\n') return s;
        s += c;
    }
}

// The line, or the end of the run with a message naming who did not answer.
std::string ExpectLine(int fd, int deadlineSeconds, const std::string& who) {
    auto line = ReadLine(fd, deadlineSeconds);
    if (line) return *line;
    std::fprintf(stderr, "lobby_load: %s did not answer within %d s or has died; stopping\n", who.c_str(),
                 deadlineSeconds);
    for (pid_t child : children) kill(child, SIGTERM);
    std::exit(1);
}

// ---- the server process ----

volatile sig_atomic_t stopServer = 0;

[[noreturn]] void RunServer(const Options& o, int out, bool addUsers) {
    signal(SIGTERM, [](int) { stopServer = 1; });
    server::ServerConfig config;
    if (!o.attack) {
        config.argonOps = 1;  // the cheapest Argon2id: the test is the lobby, not the hash
        config.argonMemKiB = 8;
        config.addressRecordsPerSecond = 1e6;  // every client comes from 127.0.0.1
        config.addressBurst = 1e6;
        config.passwordRecordsPerSecond = 1e6;
        config.passwordBurst = 1e6;
    }
    if (o.attack) {
        // The defaults a real server runs with; only the clients' spread over
        // loopback addresses is set up to match them.
    } else {
        config.maxPeersPerAddress = 1000000;
        config.passwordQueue = 4096;
    }
    config.rooms = {"Big"};
    for (int i = 1; i <= o.smallRooms; ++i) config.rooms.push_back("Room" + std::to_string(i));
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::PostgresBus> bus;
    if (o.store.empty()) {
        store = std::make_unique<server::SqliteStore>(":memory:");
    } else {
        auto spec = server::ParseStoreSpec(o.store);
        store = server::OpenStore(*spec);
        bus = std::make_unique<server::PostgresBus>(spec->target, std::chrono::milliseconds(5000));
    }
    if (addUsers) {
        server::PasswordHasher hasher(1, 8);
        std::string hash = hasher.hash("pw");
        for (int i = 0; i < o.clients; ++i) store->addUser("u" + std::to_string(i), hash, "", "");
        // Wrong logins at this one cost a full hash each.
        store->addUser("victim", server::PasswordHasher(config.argonOps, config.argonMemKiB).hash("unguessable"), "", "");
    }
    PosixUdpSocket socket;
    socket.open("127.0.0.1", 0);
    socket.setReceiveBuffer(4 << 20);
    server::SteadyClock clock;
    server::ServerLog log(nullptr);
    server::LobbyServer lobby(config, *store, socket, clock, log, bus.get());
    WriteLine(out, std::to_string(socket.localPort()));
    auto lastReport = WallClock::now();
    while (!stopServer) {
        socket.waitReadable(5);
        lobby.pollSocket(4096);
        if (WallClock::now() - lastReport > std::chrono::seconds(5)) {
            lastReport = WallClock::now();
            const auto& s = lobby.stats();
            std::fprintf(stderr, "  server %d: %zu logged in (%zu elsewhere), %llu in, %llu out, %llu repeats, %llu lost, %llu limited\n",
                         bus ? bus->serverId() : 0, lobby.loggedInCount(), lobby.remoteUserCount(),
                         (unsigned long long)s.datagramsIn, (unsigned long long)s.recordsOut,
                         (unsigned long long)s.resends, (unsigned long long)s.lostRecords,
                         (unsigned long long)s.rateLimited);
        }
    }
    const auto& s = lobby.stats();
    std::ostringstream report;
    report << s.datagramsIn << ' ' << s.recordsOut << ' ' << s.acksIn << ' ' << s.resends << ' ' << s.lostRecords << ' '
           << lobby.unacknowledgedCount() << ' ' << s.rateLimited << ' ' << lobby.loggedInCount() << ' '
           << s.passwordQueueFull << ' ' << lobby.peerCount();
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
    void onChatLine(const std::string&, const std::string& text) override {
        ++linesHeard;
        // Lines carry the sender's monotonic time (the same clock in every process).
        auto at = text.rfind('@');
        if (at == std::string::npos || latency == nullptr) return;
        long long sent = std::atoll(text.c_str() + at + 1);
        long long now = std::chrono::duration_cast<std::chrono::microseconds>(WallClock::now().time_since_epoch()).count();
        long long bucket = std::clamp((now - sent) / 10000, 0LL, static_cast<long long>(kLatencyBuckets - 1));
        ++(*latency)[static_cast<std::size_t>(bucket)];
    }
    void onConnectionLost() override { ++lost; }

    lobby::LobbyConnection lobby;
    std::string room;
    WallClock::time_point askedAt{};  // when the login or room choice went out
    bool joined = false;
    int refused = 0;
    int lost = 0;
    std::uint64_t linesHeard = 0;
    std::vector<std::uint64_t>* latency = nullptr;
};

std::string Stamp() {
    return " @" + std::to_string(
                      std::chrono::duration_cast<std::chrono::microseconds>(WallClock::now().time_since_epoch()).count());
}

[[noreturn]] void RunWorker(const Options& o, int first, int count, const std::vector<std::uint16_t>& ports, int in,
                            int out) {
    server::SteadyClock clock;
    std::vector<std::unique_ptr<PosixUdpSocket>> sockets;
    std::vector<std::unique_ptr<SimClient>> clients;
    std::vector<std::uint64_t> latency(kLatencyBuckets, 0);
    int epoll = epoll_create1(0);
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<PosixUdpSocket>();
        std::string local = o.attack ? UdpAddress{HonestAddress(first + i), 0}.ipText() : "127.0.0.1";
        if (!s->open(local, 0)) {
            std::fprintf(stderr, "worker: cannot open socket %d\n", i);
            _exit(1);
        }
        auto c = std::make_unique<SimClient>(*s, clock);
        c->latency = &latency;
        // Clients take turns among the servers, as msip.txt rotation would spread them.
        c->lobby.setServer(UdpAddress{0x7f000001, ports[static_cast<std::size_t>(first + i) % ports.size()]});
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
            auto command = ReadLine(in, 5);
            if (!command || *command == "stop") break;  // stopped, or the parent is gone
            if (*command == "chat") chatting = true;
        }
        if (chatting && !big.empty() && now >= nextBig) {
            nextBig = now + std::chrono::microseconds(static_cast<long>(1e6 / o.bigLines));
            SimClient& c = *clients[big[rng() % big.size()]];
            lobby::request::ChatLine(c.lobby, "big room line " + std::to_string(linesSent++) + Stamp());
        }
        if (chatting && !small.empty() && now >= nextSmall) {
            nextSmall = now + std::chrono::seconds(1);
            for (int r = 0; r < o.smallRooms; ++r) {
                int member = o.room + r * o.smallRoomSize + static_cast<int>(rng() % o.smallRoomSize) - first;
                if (member < 0 || member >= count) continue;
                lobby::request::ChatLine(clients[member]->lobby, "small room line " + std::to_string(linesSent++) + Stamp());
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
    std::string report = std::to_string(loggedIn) + " " + std::to_string(refused) + " " + std::to_string(lost) + " " +
                         std::to_string(linesSent) + " " + std::to_string(heard);
    for (auto n : latency) report += " " + std::to_string(n);
    WriteLine(out, report);
    _exit(0);
}

// ---- the attacker process ----

// 20 addresses send registrations of new names and wrong logins, each as fast
// as the server's password budget for an address allows (2 a second after a
// burst of 10); one more address sends one byte from each of 60,000 ports at
// 1,900 a second. Ends after the given time and reports what it sent.
[[noreturn]] void RunAttack(std::uint16_t port, int seconds, int out) {
    constexpr int kAddresses = 20;
    constexpr double kSweepPerSecond = 1900;
    UdpAddress server{0x7f000001, port};
    std::vector<std::unique_ptr<PosixUdpSocket>> guessers;
    for (int a = 0; a < kAddresses; ++a) {
        guessers.push_back(std::make_unique<PosixUdpSocket>());
        guessers.back()->open(UdpAddress{0x7f000201u + static_cast<std::uint32_t>(a), 0}.ipText(), 0);
    }
    std::uint64_t passwordRecords = 0, sweepDatagrams = 0;
    std::uint32_t sweepPort = 1024;
    auto start = WallClock::now();
    auto until = start + std::chrono::seconds(seconds);
    int sentEach = 0;
    while (WallClock::now() < until) {
        double elapsed = std::chrono::duration<double>(WallClock::now() - start).count();
        // Password work: the burst, then two a second from every address.
        while (sentEach < 10 + static_cast<int>(elapsed * 2)) {
            for (int a = 0; a < kAddresses; ++a) {
                std::string id = std::to_string(a) + "x" + std::to_string(sentEach);
                std::string record = sentEach % 2 == 0
                                         ? "*/1>/1:/n" + id + ":/pw" + id + ":/a@b.c:/North>/7<>x>/450*/"
                                         : "*/1>/4:/Guests:/victim:/guess" + id + ":/1.3>/7<>x>/451*/";
                guessers[static_cast<std::size_t>(a)]->sendTo(server, record);
                ++passwordRecords;
            }
            ++sentEach;
        }
        // The sweep: a fresh source port for every datagram.
        while (sweepPort < 61024 && sweepDatagrams < elapsed * kSweepPerSecond) {
            PosixUdpSocket one;
            if (one.open("127.0.3.1", static_cast<std::uint16_t>(sweepPort))) {
                one.sendTo(server, "x");
                ++sweepDatagrams;
            }
            ++sweepPort;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    WriteLine(out, std::to_string(passwordRecords) + " " + std::to_string(sweepDatagrams));
    _exit(0);
}

long PeakMemoryKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return -1;
}

// Whether a child has ended (reaped here).
bool HasEnded(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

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
    bool clientsGiven = false, roomGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--attack") {
            o.attack = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "lobby_load: %s needs a number\n%s", a.c_str(), kUsage);
            return 2;
        }
        if (a == "--store") {
            o.store = argv[++i];
            if (!server::ParseStoreSpec(o.store) || !o.store.starts_with("postgresql")) {
                std::fprintf(stderr, "lobby_load: --store needs postgresql:CONNINFO\n");
                return 2;
            }
            continue;
        }
        double v = std::atof(argv[++i]);
        if (a == "--clients") o.clients = static_cast<int>(v), clientsGiven = true;
        else if (a == "--room") o.room = static_cast<int>(v), roomGiven = true;
        else if (a == "--seconds") o.seconds = static_cast<int>(v);
        else if (a == "--big-lines") o.bigLines = v;
        else if (a == "--servers") o.servers = static_cast<int>(v);
        else {
            std::fprintf(stderr, "lobby_load: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (o.attack) {
        if (!clientsGiven) o.clients = 1000;
        if (!roomGiven) o.room = 200;
        o.clients = std::min(o.clients, 250 * kClientsPerAddress);  // 127.0.1.1 to 127.0.1.250
        o.loginsPerSecond = 100;
    }
    o.clients = std::clamp(o.clients, 1, 40000);
    o.seconds = std::clamp(o.seconds, 1, 300);
    o.room = std::clamp(o.room, 0, o.clients);
    o.servers = o.store.empty() ? 1 : std::clamp(o.servers, 1, 8);
    o.workers = o.clients > 9000 ? (o.clients + 9999) / 10000 : 1;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    // The first server adds the users; the others start once it has.
    std::vector<pid_t> serverPids;
    std::vector<int> serverPipes;
    std::vector<std::uint16_t> ports;
    for (int n = 0; n < o.servers; ++n) {
        int serverPipe[2];
        if (pipe(serverPipe) != 0) return 1;
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            RunServer(o, serverPipe[1], n == 0);
        }
        children.push_back(pid);
        ::close(serverPipe[1]);  // so that its end shows when the server dies
        serverPids.push_back(pid);
        serverPipes.push_back(serverPipe[0]);
        ports.push_back(static_cast<std::uint16_t>(
            std::atoi(ExpectLine(serverPipe[0], kReplyDeadlineSeconds * 4, "the server").c_str())));
        std::printf("server pid %d on 127.0.0.1:%u\n", pid, ports.back());
    }
    pid_t serverPid = serverPids.front();
    std::uint16_t port = ports.front();
    auto serversCpu = [&] {
        double sum = 0;
        for (pid_t pid : serverPids) sum += CpuSeconds(pid);
        return sum;
    };
    std::vector<double> cpuEach0;
    std::printf("%d server%s on %s; %d clients in %d workers, big room %d, %d rooms of %d%s\n", o.servers,
                o.servers > 1 ? "s" : "", o.store.empty() ? "SQLite" : "PostgreSQL", o.clients, o.workers, o.room,
                o.smallRooms, o.smallRoomSize, o.attack ? "; attack run" : "");

    struct Worker {
        pid_t pid;
        int to;
        int from;
    };
    std::vector<Worker> workers;
    int per = (o.clients + o.workers - 1) / o.workers;
    auto loginStart = WallClock::now();
    double cpuAtStart = serversCpu();
    for (int w = 0; w < o.workers; ++w) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) return 1;
        int first = w * per;
        int count = std::min(per, o.clients - first);
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            RunWorker(o, first, count, ports, down[0], up[1]);
        }
        children.push_back(pid);
        ::close(down[0]);
        ::close(up[1]);
        workers.push_back({pid, down[1], up[0]});
    }
    bool ok = true;
    for (auto& w : workers) {
        auto line = ReadLine(w.from, kLoginDeadlineSeconds + 10);
        if (!line) {
            std::fprintf(stderr, "lobby_load: worker %d gave no word within %d s or has died; stopping\n", w.pid,
                         kLoginDeadlineSeconds + 10);
            for (pid_t child : children) kill(child, SIGTERM);
            return 1;
        }
        ok = *line == "ready" && ok;
    }
    double loginSeconds = std::chrono::duration<double>(WallClock::now() - loginStart).count();
    double loginCpu = serversCpu() - cpuAtStart;
    if (!ok) std::printf("not every client logged in within %d s\n", kLoginDeadlineSeconds);
    std::printf("logins: %d clients in %.1f s, server CPU %.1f s (%.0f%% of one core)\n", o.clients, loginSeconds,
                loginCpu, 100 * loginCpu / loginSeconds);

    int attackPipe[2] = {-1, -1};
    if (o.attack) {
        if (pipe(attackPipe) != 0) return 1;
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            RunAttack(port, o.seconds, attackPipe[1]);
        }
        children.push_back(pid);
        ::close(attackPipe[1]);
    }
    for (auto& w : workers) WriteLine(w.to, "chat");
    double cpu0 = serversCpu();
    for (pid_t pid : serverPids) cpuEach0.push_back(CpuSeconds(pid));
    auto t0 = WallClock::now();
    long peakDuring = 0;
    // The chatting phase, watching that nobody dies meanwhile.
    while (WallClock::now() - t0 < std::chrono::seconds(o.seconds)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        peakDuring = std::max(peakDuring, PeakMemoryKiB(serverPid));
        bool died = false;
        for (pid_t pid : serverPids) died = HasEnded(pid) || died;
        for (auto& w : workers) died = HasEnded(w.pid) || died;
        if (died) {
            std::fprintf(stderr, "lobby_load: the server or a worker ended during the run; stopping\n");
            for (pid_t child : children) kill(child, SIGTERM);
            return 1;
        }
    }
    double cpu1 = serversCpu();
    std::vector<double> cpuEach;
    for (std::size_t n = 0; n < serverPids.size(); ++n) cpuEach.push_back(CpuSeconds(serverPids[n]) - cpuEach0[n]);
    double wall = std::chrono::duration<double>(WallClock::now() - t0).count();

    unsigned long long attackPasswords = 0, attackSweep = 0;
    if (o.attack) {
        std::istringstream r(ExpectLine(attackPipe[0], kReplyDeadlineSeconds, "the attacker"));
        r >> attackPasswords >> attackSweep;
    }
    for (auto& w : workers) WriteLine(w.to, "stop");
    long loggedIn = 0, refused = 0, lost = 0;
    unsigned long long sent = 0, heard = 0;
    std::vector<unsigned long long> latency(kLatencyBuckets, 0);
    for (auto& w : workers) {
        std::istringstream r(ExpectLine(w.from, kReplyDeadlineSeconds, "worker " + std::to_string(w.pid)));
        long a = 0, b = 0, c = 0;
        unsigned long long d = 0, e = 0;
        r >> a >> b >> c >> d >> e;
        loggedIn += a, refused += b, lost += c, sent += d, heard += e;
        for (auto& bucket : latency) {
            unsigned long long n = 0;
            r >> n;
            bucket += n;
        }
        waitpid(w.pid, nullptr, 0);
    }
    // Let the last repeats run out before asking the server for its figures.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    long peak = std::max(peakDuring, PeakMemoryKiB(serverPid));
    unsigned long long in = 0, out = 0, acks = 0, resends = 0, lostRecords = 0, unacked = 0, limited = 0, sessions = 0,
                       busy = 0, peers = 0;
    for (std::size_t n = 0; n < serverPids.size(); ++n) {
        kill(serverPids[n], SIGTERM);
        std::istringstream s(ExpectLine(serverPipes[n], kReplyDeadlineSeconds, "the server"));
        unsigned long long v[10] = {};
        for (auto& x : v) s >> x;
        in += v[0], out += v[1], acks += v[2], resends += v[3], lostRecords += v[4], unacked += v[5], limited += v[6];
        sessions += v[7], busy += v[8], peers += v[9];
        waitpid(serverPids[n], nullptr, 0);
    }

    auto percentile = [&](double p) {
        unsigned long long total = 0, seen = 0;
        for (auto n : latency) total += n;
        for (int b = 0; b < kLatencyBuckets; ++b) {
            seen += latency[static_cast<std::size_t>(b)];
            if (total > 0 && static_cast<double>(seen) >= p * static_cast<double>(total)) return (b + 1) * 10;
        }
        return 0;
    };
    std::printf("steady state: %.1f s, server CPU %.2f s = %.1f%% of one core (goal: under 50%%)\n", wall, cpu1 - cpu0,
                100 * (cpu1 - cpu0) / wall);
    if (serverPids.size() > 1)
        for (std::size_t n = 0; n < serverPids.size(); ++n)
            std::printf("  server %zu: CPU %.2f s = %.1f%% of one core\n", n + 1, cpuEach[n], 100 * cpuEach[n] / wall);
    std::printf("clients logged in at the end: %ld, refused logins: %ld, watchdog losses: %ld\n", loggedIn, refused, lost);
    std::printf("chat lines sent: %llu, lines heard by other clients: %llu\n", sent, heard);
    std::printf("chat line latency: 50%% within %d ms, 99%% within %d ms (the last step is %d ms and more)\n",
                percentile(0.5), percentile(0.99), kLatencyBuckets * 10);
    std::printf("server: datagrams in %llu, records out %llu, acknowledged %llu, repeats %llu, rate-limited %llu, "
                "password work refused as busy %llu, addresses tracked at the end %llu\n",
                in, out, acks, resends, limited, busy, peers);
    std::printf("lost acknowledgements (records given up): %llu; still unacknowledged at stop: %llu\n", lostRecords,
                unacked);
    std::printf("server peak memory (VmHWM): %.1f MB\n", static_cast<double>(peak) / 1024.0);
    bool held = ok && lostRecords == 0;
    if (o.attack) {
        std::printf("attack: %llu password records from 20 addresses, %llu one-byte datagrams from distinct ports\n",
                    attackPasswords, attackSweep);
        held = held && lost == 0 && loggedIn == o.clients && percentile(0.99) <= 1000 && peak < 200 * 1024;
        std::printf("attack run %s: no lost connection, 99%% of lines within 1 s, under 200 MB\n",
                    held ? "held" : "FAILED");
    }
    return held ? 0 : 1;
}
