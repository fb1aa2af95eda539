// The store contract over SQLite, each test on its own in-memory database.
#include "StoreContract.h"
#include "server/SqliteStore.h"

#include <filesystem>
#include <unistd.h>

namespace tv::testing {
namespace {

// Removes the database and its -wal and -shm files. It runs before each test and again as the
// backend's drop.
void Remove(const std::string& path) {
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path + end);
}

StoreBackend Sqlite() {
    return {"SQLite",
            [](const std::string& test) {
                // A parameterised test name carries a slash suffix, so only the part before the
                // first slash names the file. The process id keeps concurrent runs apart.
                std::string name = test.substr(0, test.find('/'));
                auto path = std::filesystem::temp_directory_path() /
                            ("hearthlink-contract-" + std::to_string(::getpid()) + "-" + name + ".db");
                Remove(path.string());
                return path.string();
            },
            [](const std::string& path) { return std::make_unique<server::SqliteStore>(path); }, Remove};
}

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreContract, ::testing::Values(Sqlite()), BackendName);

}  // namespace
}  // namespace tv::testing
