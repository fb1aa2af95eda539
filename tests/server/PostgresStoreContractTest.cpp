// The store contract over PostgreSQL, each test on its own database of one
// throwaway cluster; and what only a shared database shows.
#include <algorithm>
#include <cctype>
#include <memory>
#include <thread>

#include "PgCluster.h"
#include "StoreContract.h"
#include "server/PostgresStore.h"

namespace tv::testing {

namespace {
std::unique_ptr<PgTestCluster> cluster;

class ClusterEnvironment : public ::testing::Environment {
public:
    void TearDown() override { cluster.reset(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);
}  // namespace

PgTestCluster& SharedCluster() {
    if (!cluster) cluster = std::make_unique<PgTestCluster>();
    return *cluster;
}

namespace {

std::string DatabaseName(const std::string& test) {
    std::string name = "t_";
    for (char c : test) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    return name.substr(0, 60);
}

StoreBackend Postgres() {
    return {"PostgreSQL", [](const std::string& test) { return SharedCluster().freshDatabase(DatabaseName(test)); },
            [](const std::string& conninfo) { return std::make_unique<server::PostgresStore>(conninfo); }};
}

INSTANTIATE_TEST_SUITE_P(Postgres, StoreContract, ::testing::Values(Postgres()), BackendName);

// Servers starting together create the schema once; two of them registering
// one name at the same moment: one gets it.
TEST(PostgresStore, ServersSharingTheDatabaseAgree) {
    std::string conninfo = SharedCluster().freshDatabase("t_shared");
    std::vector<std::unique_ptr<server::PostgresStore>> stores(4);
    std::vector<std::thread> starting;
    for (auto& s : stores) starting.emplace_back([&] { s = std::make_unique<server::PostgresStore>(conninfo); });
    for (auto& t : starting) t.join();
    for (auto& s : stores) ASSERT_TRUE(s);
    std::vector<int> won(stores.size());
    std::vector<std::thread> registering;
    for (std::size_t i = 0; i < stores.size(); ++i)
        registering.emplace_back([&, i] { won[i] = stores[i]->addUser(i % 2 ? "Ann" : "ANN", "h", "", "") ? 1 : 0; });
    for (auto& t : registering) t.join();
    EXPECT_EQ(std::count(won.begin(), won.end(), 1), 1);
    EXPECT_EQ(stores[3]->schemaVersion(), server::Store::kSchemaVersion);
}

// A connection lost to a restart says so, and the store works again once
// it has reconnected.
TEST(PostgresStore, ARestartIsReportedAsUnavailableThenGetsOver) {
    std::string conninfo = SharedCluster().freshDatabase("t_restart");
    server::PostgresStore store(conninfo);
    ASSERT_TRUE(store.addUser("ann", "h", "", ""));
    SharedCluster().restart();
    EXPECT_THROW(store.findUser("ann"), server::StoreUnavailable);
    ASSERT_TRUE(store.reconnect());
    EXPECT_TRUE(store.findUser("ann"));
}

}  // namespace
}  // namespace tv::testing
