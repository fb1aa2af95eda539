/*
 * Builds a disposable PostgreSQL cluster for tests by running the newest installed initdb and
 * pg_ctl through /bin/sh, each appending its output to setup.log in a new temporary folder. The
 * constructor finds the programs, makes the folder, runs initdb and starts the server. start, stop
 * and restart drive pg_ctl and keep running_ current, and the destructor reads running_ to decide
 * whether a stop is needed before it deletes the folder. freshDatabase connects over the folder's
 * Unix socket as the trust-authenticated user lobby to drop and recreate a database. When the
 * process runs as root, the folder and each child process are handed to the postgres user.
 */
#include "PgTestCluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace tv::testing {

namespace fs = std::filesystem;

namespace {

// The newest installed version's programs, e.g. /usr/lib/postgresql/15/bin.
std::string FindPostgresBin() {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
    if (found.empty())
        throw std::runtime_error("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb): run scripts/install-deps");
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        // Versions sort by the number in the folder above bin, so 15 beats 9 where a string
        // comparison would not; a folder name that is not a number counts as 0.
        return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
    });
    return found.back().string();
}

void Execute(const std::string& sql, const std::string& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    // One connection per statement. The error text is copied before PQfinish because it belongs to
    // the connection being closed.
    PGresult* r = PQexec(conn, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    std::string why = PQerrorMessage(conn);
    PQclear(r);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("test cluster: " + sql + ": " + why);
}

}  // namespace

PgTestCluster::PgTestCluster() : bin_(FindPostgresBin()) {
    // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the created folder's path.
    std::string pattern = (fs::temp_directory_path() / "hearthlink-pg-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("test cluster: cannot make a temporary folder");
    folder_ = pattern;
    if (::geteuid() == 0) {
        // initdb refuses root; the folder goes to the package's own user.
        const passwd* pg = ::getpwnam("postgres");
        if (pg == nullptr) throw std::runtime_error("test cluster: no \"postgres\" user to run the cluster as");
        if (::chown(folder_.c_str(), pg->pw_uid, pg->pw_gid) != 0)
            throw std::runtime_error("test cluster: cannot hand " + folder_ + " to postgres");
    }
    // The superuser is lobby with trust authentication, so freshDatabase needs no password.
    run("initdb", "-D " + folder_ + "/data -U lobby --auth=trust --encoding=UTF8 --locale=C --no-sync");
    start();
}

PgTestCluster::~PgTestCluster() {
    try {
        // An immediate stop is enough because the files are deleted right after.
        if (running_) run("pg_ctl", "-D " + folder_ + "/data -m immediate -w stop");
    } catch (...) {
        // The folder goes all the same.
    }
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void PgTestCluster::start() {
    // No TCP port at all: only the socket in the cluster's own folder.
    run("pg_ctl", "-D " + folder_ + "/data -l " + folder_ + "/log -w -t 60 -o \"-k " + folder_ +
                      " -c listen_addresses='' -c fsync=off -c max_connections=100\" start");
    // This is set only after pg_ctl -w succeeded, so a throw from run leaves running_ false and
    // the destructor does not try to stop the server.
    running_ = true;
}

void PgTestCluster::stop() {
    // A fast shutdown disconnects clients, so connections opened before a restart fail on their
    // next use.
    run("pg_ctl", "-D " + folder_ + "/data -m fast -w stop");
    running_ = false;
}

void PgTestCluster::restart() {
    stop();
    start();
}

std::string PgTestCluster::freshDatabase(const std::string& name) {
    // client_min_messages=warning silences the notice that DROP DATABASE IF EXISTS gives for a
    // missing database.
    std::string admin = "host=" + folder_ + " dbname=postgres user=lobby options='-c client_min_messages=warning'";
    Execute("DROP DATABASE IF EXISTS " + name, admin);
    Execute("CREATE DATABASE " + name, admin);
    return "host=" + folder_ + " dbname=" + name + " user=lobby";
}

void PgTestCluster::run(const std::string& program, const std::string& arguments) const {
    // Running through sh -c lets the redirect and the quoted -o options in start's arguments work.
    std::string command = bin_ + "/" + program + " " + arguments + " >>" + folder_ + "/setup.log 2>&1";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0) {
            const passwd* pg = ::getpwnam("postgres");
            // The group is set before the user, because once setuid drops root, setgid is no
            // longer permitted. Exit 126 marks a failed switch and 127 a failed exec; both become
            // a nonzero status below.
            if (pg == nullptr || ::setgid(pg->pw_gid) != 0 || ::setuid(pg->pw_uid) != 0) ::_exit(126);
        }
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // A failed fork, a failed wait, death by a signal or a nonzero exit all become one exception
    // that points at both logs.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("test cluster: " + program + " failed; see " + folder_ + "/setup.log and " + folder_ +
                                 "/log");
}

}  // namespace tv::testing
