#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv::server {

// Every setting of hearthlink-server. The defaults keep everything on
// 127.0.0.1; a configuration file changes what it names.
struct ServerConfig {
    std::string udpHost = "127.0.0.1";
    std::uint16_t udpPort = 677;
    // Several processes on one machine listen on one UDP port (SO_REUSEPORT); with a
    // shared PostgreSQL store they are one lobby behind one address.
    bool udpSharePort = false;
    std::string webHost = "127.0.0.1";
    std::uint16_t webPort = 8080;
    std::string webRoot = "web";
    std::size_t webMaxConnections = 256;
    std::size_t webConnectionsPerAddress = 4;
    std::uint32_t webRequestDeadlineMs = 5000;  // to send a whole request head
    std::string publicAddress = "127.0.0.1";  // what msip.txt tells clients
    // "sqlite:PATH" or "postgresql:CONNINFO" (see ParseStoreSpec).
    std::string store = "sqlite:hearthlink.db";
    // With a PostgreSQL store: a server whose heartbeat has been missing this
    // long is taken for dead by the others, and its users' sessions end.
    std::uint32_t peerServerTimeoutMs = 5000;
    // Store calls (all but the in-memory lobby state) run on a thread of their
    // own; false runs them in line (tools, fuzzing).
    bool storeOnThread = true;
    std::string minClientVersion = "1.3";
    // Download addresses sent after login, without "http://" (its ":/" would
    // break the record framing); the client's downloader adds it.
    std::string bannerAddress = "127.0.0.1:8080/banner.gif";
    std::string newsAddress = "127.0.0.1:8080/news.rtf";
    // Sent (download kind 1) with the "outdated client" login reply; empty: none.
    std::string updatePackage;
    std::vector<std::string> rooms = {"Lobby", "Adventurers", "Trade"};

    std::uint32_t sessionTimeoutMs = 120000;
    std::uint32_t gameTimeoutMs = 60000;
    std::uint32_t resendFirstMs = 1000;
    int resendTries = 6;  // sends of one record before giving up (1+2+4+8+16 s)

    double endpointRecordsPerSecond = 50;
    double endpointBurst = 100;
    double addressRecordsPerSecond = 2000;  // all ports of one IP address together
    double addressBurst = 4000;
    // Records that cost an Argon2id hash (register, login, guild founding,
    // joining, new guild password) from one IP address.
    double passwordRecordsPerSecond = 2;
    double passwordBurst = 10;
    // Password hashing runs on this many threads, with at most this many
    // requests waiting or running; more are refused as "busy". Each running
    // hash holds argon2_mem_kib of memory.
    int passwordWorkers = 2;
    std::size_t passwordQueue = 32;
    // Failed logins to one account, from anywhere but its last good address.
    double accountFailuresPerMinute = 10;
    double accountFailureBurst = 10;
    std::size_t maxPeers = 60000;
    std::size_t maxPeersPerAddress = 64;  // of those, from one IP address
    std::size_t maxGames = 2000;
    std::size_t maxGamesPerAddress = 4;  // games hosted from one IP address
    // Guild board: posts one member may make in a minute, and messages kept
    // per guild (the oldest go; this many are shown).
    double boardPostsPerMinute = 5;
    int boardLength = 50;

    // Argon2id cost; "interactive" is libsodium's advice for logins.
    std::uint64_t argonOps = 2;
    std::size_t argonMemKiB = 65536;
};

// Reads "key = value" lines ('#' starts a comment, "room" may repeat). On a
// problem returns nothing and sets error to "file:line: what is wrong". A
// relative web_root is taken from the file's folder.
std::optional<ServerConfig> ReadServerConfig(const std::string& path, std::string& error);

// A relative path taken from a folder (an absolute one, or no folder, leaves it as it is).
std::string ResolveBesides(const std::string& path, const std::string& folder);

// Applies one setting; false with a message when the key or value is wrong.
bool ApplySetting(ServerConfig& config, const std::string& key, const std::string& value, std::string& error);

// The --help text: usage and every setting with its default.
std::string ServerHelpText();

}  // namespace tv::server
