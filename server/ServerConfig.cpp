/*
 * Reads the server's configuration file of "key = value" lines into a ServerConfig that starts
 * from its defaults. ReadServerConfig cuts comments, trims each line and splits it at the first
 * '='. It hands each pair to ApplySetting, which checks the value against that key's rule and
 * writes the field only when the value passes. The first bad line stops reading with a "path:line:
 * problem" message. After all lines, web_root is resolved against the configuration file's folder.
 * The help text describes the same keys for the command line.
 */
#include "server/ServerConfig.h"

#include "server/Store.h"

#include <charconv>
#include <filesystem>
#include <fstream>

namespace tv::server {

namespace {

std::string Trim(const std::string& s) {
    // Only space, tab and carriage return count as blanks; a line of blanks alone becomes empty.
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

template <typename T>
bool ParseWhole(const std::string& v, T& out, T low, T high) {
    T parsed{};
    // from_chars takes no sign '+' and no leading blanks, and must consume the whole text: "8080"
    // passes, "80x" and "+80" fail, and "70000" fails for a 0 to 65535 range.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
    if (ec != std::errc() || end != v.data() + v.size() || parsed < low || parsed > high) return false;
    // The field is written only on success, so a rejected value leaves the previous setting in
    // place.
    out = parsed;
    return true;
}

bool ParseRate(const std::string& v, double& out) {
    try {
        std::size_t used = 0;
        // stod throws on text with no number, which the catch turns into false.
        double d = std::stod(v, &used);
        // The whole text must be read, and !(d > 0) also rejects NaN: "2.5" passes; "0", "-1",
        // "2x" and "1e8" fail.
        if (used != v.size() || !(d > 0) || d > 1e7) return false;
        out = d;
        return true;
    } catch (...) {
        return false;
    }
}

// Texts that go into server records must not hold the framing's separators.
bool SafeForRecords(const std::string& v) {
    return v.find(":/") == std::string::npos && v.find("*/") == std::string::npos && v.size() <= 200;
}

}  // namespace

bool ApplySetting(ServerConfig& c, const std::string& key, const std::string& value, std::string& error) {
    // One lambda serves every integer field: T comes from the field's own type, and the bounds are
    // cast to it before parsing.
    auto number = [&](auto& field, auto low, auto high) {
        using T = std::remove_reference_t<decltype(field)>;
        if (ParseWhole<T>(value, field, static_cast<T>(low), static_cast<T>(high))) return true;
        // The message quotes the bounds as given, e.g. "udp_port" needs a whole number from 0 to
        // 65535.
        error = "\"" + key + "\" needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    };
    auto rate = [&](double& field) {
        if (ParseRate(value, field)) return true;
        error = "\"" + key + "\" needs a positive number";
        return false;
    };
    auto recordText = [&](std::string& field) {
        if (!SafeForRecords(value)) {
            error = "\"" + key + "\" may not contain \":/\" or \"*/\" (leave out http://)";
            return false;
        }
        field = value;
        return true;
    };
    // Texts without a check are taken as they are, empty included.
    if (key == "udp_host") return c.udpHost = value, true;
    if (key == "udp_port") return number(c.udpPort, 0, 65535);
    if (key == "udp_share_port") {
        // Only the exact lowercase words are accepted; "Yes" or "true" fails.
        if (value != "yes" && value != "no") return error = "\"udp_share_port\" needs yes or no", false;
        return c.udpSharePort = value == "yes", true;
    }
    if (key == "web_host") return c.webHost = value, true;
    if (key == "web_port") return number(c.webPort, 0, 65535);
    if (key == "web_root") return c.webRoot = value, true;
    if (key == "web_max_connections") return number(c.webMaxConnections, 1, 100000);
    if (key == "web_connections_per_ip") return number(c.webConnectionsPerAddress, 1, 100000);
    if (key == "web_request_deadline_ms") return number(c.webRequestDeadlineMs, 100, 600000);
    if (key == "public_address") {
        if (value.empty() || value.find('"') != std::string::npos) {
            error = "\"public_address\" needs a host name or address without quotes";
            return false;
        }
        return c.publicAddress = value, true;
    }
    if (key == "database") {  // the older setting: an SQLite file
        if (value.empty()) return error = "\"database\" needs a file name", false;
        // Rewritten into the store form, so a later "store" line replaces it, and the reverse.
        return c.store = "sqlite:" + value, true;
    }
    if (key == "store") {
        // ParseStoreSpec only checks the value here; the text is stored unchanged.
        if (!ParseStoreSpec(value)) {
            error = "\"store\" needs sqlite:PATH or postgresql:CONNINFO";
            return false;
        }
        return c.store = value, true;
    }
    // The lower bound is 2000 ms, which keeps a peer timeout above a single interval between
    // heartbeats.
    if (key == "peer_server_timeout_ms") return number(c.peerServerTimeoutMs, 2000, 600000);
    if (key == "min_client_version") return c.minClientVersion = value, true;
    if (key == "banner_address") return recordText(c.bannerAddress);
    if (key == "news_address") return recordText(c.newsAddress);
    if (key == "update_package") return recordText(c.updatePackage);
    if (key == "room") {
        if (value.empty() || value.size() > 30 || !SafeForRecords(value)) {
            error = "\"room\" needs a name of 1 to 30 characters without \":/\" or \"*/\"";
            return false;
        }
        // Rooms accumulate one per line, appended to whatever list c already holds.
        c.rooms.push_back(value);
        return true;
    }
    if (key == "session_timeout_ms") return number(c.sessionTimeoutMs, 1000, 3600000);
    if (key == "game_timeout_ms") return number(c.gameTimeoutMs, 1000, 3600000);
    if (key == "resend_first_ms") return number(c.resendFirstMs, 10, 60000);
    if (key == "resend_tries") return number(c.resendTries, 1, 20);
    if (key == "endpoint_rate") return rate(c.endpointRecordsPerSecond);
    if (key == "endpoint_burst") return rate(c.endpointBurst);
    if (key == "address_rate") return rate(c.addressRecordsPerSecond);
    if (key == "address_burst") return rate(c.addressBurst);
    if (key == "password_rate") return rate(c.passwordRecordsPerSecond);
    if (key == "password_burst") return rate(c.passwordBurst);
    if (key == "password_workers") return number(c.passwordWorkers, 1, 64);
    if (key == "password_queue") return number(c.passwordQueue, 1, 100000);
    if (key == "account_failures_per_minute") return rate(c.accountFailuresPerMinute);
    if (key == "account_failure_burst") return rate(c.accountFailureBurst);
    if (key == "max_peers") return number(c.maxPeers, 1, 1000000);
    if (key == "max_peers_per_ip") return number(c.maxPeersPerAddress, 1, 1000000);
    if (key == "max_games") return number(c.maxGames, 1, 100000);
    if (key == "max_games_per_ip") return number(c.maxGamesPerAddress, 1, 100000);
    if (key == "board_posts_per_minute") return rate(c.boardPostsPerMinute);
    if (key == "board_length") return number(c.boardLength, 1, 10000);
    if (key == "argon2_ops") return number(c.argonOps, 1, 20);
    if (key == "argon2_mem_kib") return number(c.argonMemKiB, 8, 4194304);
    // Unknown keys are an error, so a misspelled key stops startup instead of being ignored.
    error = "unknown setting \"" + key + "\"";
    return false;
}

std::optional<ServerConfig> ReadServerConfig(const std::string& path, std::string& error) {
    // A missing or unreadable file is reported with its path only, without a line number.
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the configuration file";
        return std::nullopt;
    }
    ServerConfig c;
    bool roomsGiven = false;
    std::string line;
    // Line numbers count every line read, blank and comment lines included, so errors point at the
    // real line.
    for (int number = 1; std::getline(in, line); ++number) {
        std::size_t hash = line.find('#');
        // Everything from the first '#' on is cut, including a '#' inside a value.
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        // The first '=' splits the line, so a value may itself contain '='; an empty key reaches
        // ApplySetting and is reported as unknown.
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            error = path + ":" + std::to_string(number) + ": expected \"key = value\"";
            return std::nullopt;
        }
        std::string key = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        // The first room named in the file replaces the default list.
        if (key == "room" && !roomsGiven) {
            c.rooms.clear();
            roomsGiven = true;
        }
        std::string problem;
        if (!ApplySetting(c, key, value, problem)) {
            error = path + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
    }
    // Done after all lines, so web_root may appear anywhere in the file; a relative value is taken
    // from the file's folder.
    c.webRoot = ResolveBesides(c.webRoot, std::filesystem::absolute(path).parent_path().string());
    return c;
}

std::string ResolveBesides(const std::string& path, const std::string& folder) {
    std::filesystem::path p(path);
    // Absolute paths and an empty folder come back unchanged.
    if (p.is_absolute() || folder.empty()) return path;
    return (std::filesystem::path(folder) / p).lexically_normal().string();
}

std::string ServerHelpText() {
    // A fixed text; nothing in it is read from a ServerConfig, so changes to keys or defaults must
    // also be made here by hand.
    return R"(Usage: hearthlink-server [--config FILE] [--version] [--help]

Runs the Hearthlink lobby server in the foreground: the UDP lobby service the
game's lobby client talks to, and a small web host that serves the server
address file msip.txt, the news page and the banner. One line is logged per
event on standard output. Stop it with Ctrl+C (SIGINT) or SIGTERM.

The configuration file holds "key = value" lines; '#' starts a comment.
Settings and their defaults:

  udp_host = 127.0.0.1           address the lobby service listens on
  udp_port = 677                 its UDP port (clients always use 677)
  udp_share_port = no            yes: other servers of this user on this machine
                                 may listen on the same port, each client staying
                                 with one of them (use with a shared PostgreSQL store;
                                 start them together: a server joining or leaving
                                 the group moves some clients, who log in again)
  web_host = 127.0.0.1           address the web host listens on
  web_port = 8080                its TCP port
  web_root = web                 folder served by the web host (news, banner);
                                 only regular files inside it, links not followed out;
                                 a relative path is taken from the configuration
                                 file's folder (without one, from the program's,
                                 or share/hearthlink when installed)
  web_max_connections = 256      web connections open at once
  web_connections_per_ip = 4     of those, from one IP address
  web_request_deadline_ms = 5000 time a client has to send its whole request
  public_address = 127.0.0.1     the server address that msip.txt gives clients
  store = sqlite:hearthlink.db   where users, guilds, members and the board are
                                 kept: sqlite:PATH (one server), or
                                 postgresql:CONNINFO (a libpq connection string
                                 or postgresql:// URI), which several servers can
                                 share: they then share logins, rooms, private
                                 lines and the games list too
  database = PATH                the same as store = sqlite:PATH
  peer_server_timeout_ms = 5000  with a shared PostgreSQL store: a server not
                                 heard of this long is taken for dead, and its
                                 users may log in at another
  min_client_version = 1.3       older clients are told to update (code 13)
  banner_address = 127.0.0.1:8080/banner.gif   sent after login, no "http://"
  news_address = 127.0.0.1:8080/news.rtf       sent after login, no "http://"
  update_package = ADDRESS       new client's package, sent to clients older than
                                 min_client_version with their refusal; no "http://"
  room = NAME                    a chat room; repeat for each room
                                 (default rooms: Lobby, Adventurers, Trade)
  session_timeout_ms = 120000    a silent user is logged out after this
  game_timeout_ms = 60000        a game without keep-alive is withdrawn
  resend_first_ms = 1000         first repeat of an unacknowledged record,
  resend_tries = 6               doubling each time, sent at most this often
  endpoint_rate = 50             records per second from one address and port
  endpoint_burst = 100
  address_rate = 2000            records per second from one IP address
  address_burst = 4000
  password_rate = 2              records per second from one IP address that
  password_burst = 10            need a password hash (login, register, guilds)
  password_workers = 2           threads hashing passwords (each hash holds
                                 argon2_mem_kib of memory while it runs)
  password_queue = 32            password requests waiting or running; more
                                 are refused as busy (login code 4)
  account_failures_per_minute = 10   failed logins to one user from anywhere
  account_failure_burst = 10         but its last good address
  max_peers = 60000              client addresses tracked at once (only those
                                 that registered or logged in; quiet ones go first)
  max_peers_per_ip = 64          of those, from one IP address
  max_games = 2000               games listed at once
  max_games_per_ip = 4           games hosted from one IP address (one a user)
  board_posts_per_minute = 5      guild board posts one member may make a minute
  board_length = 50              board messages kept (and shown) per guild
  argon2_ops = 2                 Argon2id password hash cost (libsodium's
  argon2_mem_kib = 65536         "interactive" level by default)

Passwords are stored only as Argon2id hashes and are never logged. The lobby
protocol itself carries passwords in clear text over UDP: run the server where
that is acceptable.
)";
}

}  // namespace tv::server
