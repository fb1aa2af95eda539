// The server's parts on their own: configuration, record parsing, the store
// and the web host.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "server/ClientRecord.h"
#include "server/PasswordHasher.h"
#include "server/ServerConfig.h"
#include "server/ServerLog.h"
#include "server/SqliteStore.h"
#include "server/Store.h"
#include "server/TextRules.h"
#include "server/WebHost.h"

namespace tv::server {
namespace {

// This is the fixture folder that the configuration, address-file and web-root tests read from.
const std::string kFixtures = THORNVALE_LOBBY_FIXTURES;

TEST(ServerConfig, ReadsEverySettingAndReplacesTheRoomList) {
    std::string error;
    // The fixture sets one value of each kind: integers, a flag, strings, a room list that
    // replaces the default, an unsigned timeout and a fractional rate.
    auto c = ReadServerConfig(kFixtures + "/server.cfg", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->udpPort, 0);
    EXPECT_TRUE(c->udpSharePort);
    EXPECT_EQ(c->publicAddress, "lobby.example.org");
    EXPECT_EQ(c->newsAddress, "lobby.example.org:8080/news.rtf");
    EXPECT_EQ(c->rooms, (std::vector<std::string>{"Tavern", "Market"}));
    EXPECT_EQ(c->sessionTimeoutMs, 90000u);
    EXPECT_DOUBLE_EQ(c->endpointRecordsPerSecond, 12.5);
    EXPECT_EQ(c->argonOps, 3u);
    EXPECT_EQ(c->webHost, "127.0.0.1");  // untouched defaults stay local
}

// Each case checks only that the error contains the expected text, so messages may add detail
// after it. A file that cannot be opened is reported without a line number.
TEST(ServerConfig, ProblemsNameTheFileAndLine) {
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {
        {"bad-number.cfg", "bad-number.cfg:2: \"resend_tries\" needs a whole number from 1 to 20"},
        {"bad-address.cfg", "bad-address.cfg:3: \"banner_address\" may not contain"},
        {"bad-line.cfg", "bad-line.cfg:1: expected \"key = value\""},
        {"bad-key.cfg", "bad-key.cfg:1: unknown setting \"password\""},
        {"missing.cfg", "missing.cfg: cannot open the configuration file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadServerConfig(kFixtures + "/" + c.file, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // The help text must show the session timeout's default value.
    EXPECT_NE(ServerHelpText().find("session_timeout_ms = 120000"), std::string::npos);
}

TEST(ClientRecord, ParsesWithAndWithoutTheReturnAddress) {
    // A record without the trailing return-address part leaves hasReturnAddress false.
    auto chat = ParseClientRecord("*/13493993>/5:/17:/hi*/");
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->service, 13493993);
    EXPECT_EQ(chat->code, 5);
    EXPECT_EQ(chat->fields, (std::vector<std::string_view>{"17", "hi"}));
    EXPECT_FALSE(chat->hasReturnAddress);

    // After the fields, the return-address part supplies the client id, local address and local
    // port.
    auto login = ParseClientRecord("*/1>/4:/Guests:/bob:/pw:/1.3>/4711<>10.0.0.5>/450*/");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->fields, (std::vector<std::string_view>{"Guests", "bob", "pw", "1.3"}));
    EXPECT_EQ(login->clientId, 4711);
    EXPECT_EQ(login->localAddress, "10.0.0.5");
    EXPECT_EQ(login->localPort, 450);

    // Each of these must fail: empty or content-free records, non-numeric or oversized numbers,
    // missing delimiters, and return addresses whose client id or port is not a number.
    for (const char* bad : {"", "*/*/", "*/1>/4:/a*/", "*/x>/5:/1*/", "*/1>/99999:/1*/", "1>/2:/3", "*/1>/2*/",
                            "*/1>/0:/tok>/x<>a>/1*/", "*/1>/0:/tok>/1<>a>/p*/"})
        EXPECT_FALSE(ParseClientRecord(bad)) << bad;
}

TEST(ServerLog, ControlCharactersCannotStartALine) {
    std::ostringstream out;
    ServerLog log(&out);
    // The array keeps the embedded NUL, and sizeof minus one drops only the terminator, so the
    // string passed holds the newline, the CR, the backslash and the zero byte.
    const char text[] = "game \"a\nb\r\\x0a\0\" opened";
    log.event(std::string(text, sizeof text - 1));
    std::string line = out.str();
    // Exactly one newline is expected, the one the log appends. The escaped backslash shows why a
    // literal backslash-x in the text cannot pass for an escape.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_TRUE(line.ends_with(" game \"a\\x0ab\\x0d\\x5cx0a\\x00\" opened\n")) << line;
}

// Parts compare as numbers, so 10 beats 3. A missing trailing part counts as zero, and a
// non-numeric version sorts below a numeric one.
TEST(TextRules, VersionsCompareByNumber) {
    EXPECT_EQ(CompareVersions("1.3", "1.3"), 0);
    EXPECT_EQ(CompareVersions("1.2", "1.3"), -1);
    EXPECT_EQ(CompareVersions("1.10", "1.3"), 1);
    EXPECT_EQ(CompareVersions("1.3.0", "1.3"), 0);
    EXPECT_EQ(CompareVersions("one", "1.3"), -1);
}

// What only a file shows: no password in it, and a file of the time before
// the schema had a version is taken up as it is.
TEST(SqliteStore, KeepsOnlyPasswordHashesAndTakesUpAnUnversionedFile) {
    // The process id keeps concurrent runs apart, and any file left from an earlier run is removed
    // first.
    auto path = std::filesystem::temp_directory_path() / ("hearthlink-store-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    PasswordHasher hasher(1, 8);
    {
        std::unique_ptr<Store> store = OpenStore(*ParseStoreSpec("sqlite:" + path.string()));
        ASSERT_TRUE(store->addUser("Ann", hasher.hash("correct horse"), "ann@example.org", "North"));
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The plain password must not appear anywhere in the file, only its hash.
    EXPECT_EQ(bytes.find("correct horse"), std::string::npos);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Dropping schema_version makes the file look unversioned. Reopening must restore the
        // current version and keep the user, who is found here under a lowercase name.
        EXPECT_EQ(sqlite3_exec(db, "DROP TABLE schema_version", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        SqliteStore store(path.string());
        EXPECT_EQ(store.schemaVersion(), Store::kSchemaVersion);
        EXPECT_TRUE(store.findUser("ann"));
    }
    // SQLite may leave -wal and -shm files beside the database.
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}

// A spec is a backend prefix, a colon and a target, and the target is kept verbatim; a postgresql
// URL keeps its scheme in the target.
TEST(StoreSpec, NamesTheBackendAndItsTarget) {
    auto sqlite = ParseStoreSpec("sqlite:/var/lib/hearthlink/lobby.db");
    ASSERT_TRUE(sqlite);
    EXPECT_EQ(sqlite->kind, StoreSpec::Kind::Sqlite);
    EXPECT_EQ(sqlite->target, "/var/lib/hearthlink/lobby.db");
    auto pg = ParseStoreSpec("postgresql:host=/run/postgresql dbname=lobby");
    ASSERT_TRUE(pg);
    EXPECT_EQ(pg->kind, StoreSpec::Kind::Postgres);
    EXPECT_EQ(pg->target, "host=/run/postgresql dbname=lobby");
    EXPECT_EQ(ParseStoreSpec("postgresql://lobby@db.example.org/lobby")->target, "postgresql://lobby@db.example.org/lobby");
    // A missing prefix, an empty target or an unknown prefix fails.
    for (const char* bad : {"", "lobby.db", "sqlite:", "mysql:lobby"}) EXPECT_FALSE(ParseStoreSpec(bad)) << bad;
    ServerConfig c;
    std::string error;
    // The database setting takes a bare path and gains the sqlite: prefix, while store demands the
    // explicit form.
    EXPECT_TRUE(ApplySetting(c, "database", "old.db", error));
    EXPECT_EQ(c.store, "sqlite:old.db");
    EXPECT_FALSE(ApplySetting(c, "store", "lobby.db", error));
    EXPECT_NE(error.find("sqlite:PATH or postgresql:CONNINFO"), std::string::npos);
}

TEST(WebHost, ServesTheAddressFileAndTheFolderOnly) {
    ServerConfig config;
    // With port 0 the host picks a free port, which port() reads back.
    config.webPort = 0;
    config.publicAddress = "lobby.example.org";
    config.webRoot = kFixtures + "/web";
    WebHost web(config);
    std::string error;
    ASSERT_TRUE(web.start(error)) << error;
    httplib::Client client("127.0.0.1", web.port());
    auto address = client.Get("/msip.txt");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->status, 200);
    // The address file comes from publicAddress, quoted and ending in CRLF.
    EXPECT_EQ(address->body, "\"lobby.example.org\"\r\n");
    auto news = client.Get("/news.rtf");
    ASSERT_TRUE(news);
    EXPECT_EQ(news->body, "{\\rtf1 Hearthlink news}\n");
    // Plain and percent-encoded parent references and a missing file are all refused.
    for (const char* path : {"/../server.cfg", "/%2e%2e/server.cfg", "/missing.gif"}) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_NE(res->status, 200) << path;
    }
    web.stop();
}

// A web root in the temporary folder, with a file and a link out of it.
class WebRoot : public ::testing::Test {
protected:
    // root holds big.rtf, leak.txt linking to a file outside root, up linking to the parent, and
    // pictures/same.rtf linking back to big.rtf inside root.
    void SetUp() override {
        base = std::filesystem::temp_directory_path() / ("hearthlink-web-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "root" / "pictures");
        std::ofstream(base / "secret.txt") << "outside";
        std::ofstream(base / "root" / "big.rtf") << std::string(100000, 'x');
        std::filesystem::create_symlink(base / "secret.txt", base / "root" / "leak.txt");
        std::filesystem::create_symlink(base, base / "root" / "up");
        std::filesystem::create_symlink(base / "root" / "big.rtf", base / "root" / "pictures" / "same.rtf");
        config.webPort = 0;
        config.webRoot = (base / "root").string();
        // This allows four connections per client address; the slow-client test counts on that.
        config.webConnectionsPerAddress = 4;
    }
    void TearDown() override {
        web.reset();
        std::filesystem::remove_all(base);
    }
    httplib::Client start() {
        web = std::make_unique<WebHost>(config);
        std::string error;
        EXPECT_TRUE(web->start(error)) << error;
        httplib::Client client("127.0.0.1", web->port());
        // A 20-second read timeout makes a stuck server fail the test instead of hanging it.
        client.set_read_timeout(20, 0);
        return client;
    }
    std::filesystem::path base;
    ServerConfig config;
    std::unique_ptr<WebHost> web;
};

TEST_F(WebRoot, OnlyRegularFilesWhoseRealPathIsInside) {
    httplib::Client client = start();
    // Links that resolve outside root get 404, and so do directories, root among them.
    for (const char* path : {"/leak.txt", "/up/secret.txt", "/pictures", "/"}) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
    auto inside = client.Get("/pictures/same.rtf");  // a link that stays inside
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->status, 200);
}

TEST_F(WebRoot, ManyRangesGetTheFileOnce) {
    httplib::Client client = start();
    std::string ranges = "bytes=0-";
    // The header holds 2701 overlapping ranges of the whole file. The host must answer 200 with
    // the body exactly once.
    for (int i = 0; i < 2700; ++i) ranges += ",0-";
    auto res = client.Get("/big.rtf", {{"Range", ranges}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body.size(), 100000u);
}

// A connection from loopback address `from` that starts a request and never finishes it;
// -1 when it could not be made.
int UnfinishedRequest(std::uint32_t from, int port) {
    // Binding to another loopback address before connecting makes the server see a separate
    // client. The single byte begins a request that never completes.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(0x7f000001);
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 || ::send(fd, "G", 1, 0) != 1) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

TEST_F(WebRoot, SlowClientsHoldOnlyTheirOwnConnections) {
    // With a 60-second deadline, the timeout cannot close these connections in time, so only the
    // per-address limit can.
    config.webRequestDeadlineMs = 60000;
    httplib::Client client = start();
    // Connections from another address that never finish their request.
    std::vector<int> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(UnfinishedRequest(0x7f000002, web->port()));
        ASSERT_GE(slow.back(), 0);
    }
    auto address = client.Get("/msip.txt");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->status, 200);
    // Beyond four from one address, the server hangs up.
    int closed = 0;
    std::vector<pollfd> waiting;
    for (int fd : slow) waiting.push_back({fd, POLLIN, 0});
    // Twelve connections against a limit of four should give eight closures. The loop gives up
    // after 2 seconds without activity.
    while (closed < 8 && ::poll(waiting.data(), waiting.size(), 2000) > 0) {
        for (auto& p : waiting) {
            char c;
            if (p.revents && ::recv(p.fd, &c, 1, 0) <= 0) ++closed;  // an end or a reset
            // The -1 makes the fd negative even when it is 0.
            if (p.revents) p.fd = -p.fd - 1;  // poll skips it from now on
            p.revents = 0;
        }
    }
    EXPECT_EQ(closed, 8);
    // The original values are closed, since the copies in waiting were negated.
    for (int fd : slow) ::close(fd);
}

// 400 connections from 100 addresses, each within its address's share, fill the host's
// 256 places with requests that never end: a newcomer still gets the address file.
TEST_F(WebRoot, AFloodOfUnfinishedRequestsDoesNotKeepOthersOut) {
    config.webRequestDeadlineMs = 60000;
    // The deadline again keeps the flood open for the whole test.
    httplib::Client client = start();
    // A correctness bound, not a speed goal: the answer comes at once or never.
    client.set_connection_timeout(10, 0);
    client.set_read_timeout(10, 0);
    std::vector<int> flood;
    // 100 addresses times 4 connections makes 400, with each address exactly at its limit.
    for (std::uint32_t address = 0x7f000002; address < 0x7f000002 + 100; ++address) {
        for (int i = 0; i < 4; ++i) {
            flood.push_back(UnfinishedRequest(address, web->port()));
            ASSERT_GE(flood.back(), 0);
        }
    }
    // After each successful request, one more unfinished connection arrives from a fresh address.
    for (int round = 0; round < 3; ++round) {
        auto address = client.Get("/msip.txt");
        ASSERT_TRUE(address) << "round " << round << ": " << httplib::to_string(address.error());
        EXPECT_EQ(address->status, 200);
        flood.push_back(UnfinishedRequest(0x7f000002 + 100 + static_cast<std::uint32_t>(round), web->port()));
    }
    for (int fd : flood) ::close(fd);
}

}  // namespace
}  // namespace tv::server
