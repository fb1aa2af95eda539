#pragma once
// A throwaway PostgreSQL cluster for tests: initdb into a temporary folder,
// a server that listens only on a Unix socket in that folder, stopped and
// removed at the end. Run as root (as CI is), the cluster belongs to the
// unprivileged "postgres" user that Debian's package makes.
#include <string>

namespace tv::testing {

class PgTestCluster {
public:
    // Throws std::runtime_error when PostgreSQL's programs are missing or the
    // cluster does not start.
    PgTestCluster();
    ~PgTestCluster();
    PgTestCluster(const PgTestCluster&) = delete;
    PgTestCluster& operator=(const PgTestCluster&) = delete;

    // A connection string for a new, empty database of that name.
    std::string freshDatabase(const std::string& name);
    // Stops the server (fast shutdown) and starts it again on the same files.
    void restart();
    void stop();
    void start();
    const std::string& folder() const { return folder_; }

private:
    void run(const std::string& program, const std::string& arguments) const;

    std::string bin_;     // PostgreSQL's bin folder
    std::string folder_;  // data, socket and log
    bool running_ = false;
};

}  // namespace tv::testing
