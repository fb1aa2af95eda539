// Choosing and opening the store named by the `store` setting.
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"
#include "server/Store.h"

namespace tv::server {

// Example traces: "sqlite:lobby.db" gives Sqlite with target "lobby.db"; a bare "sqlite:" fails
// the size test, matches no other prefix and yields nullopt.
std::optional<StoreSpec> ParseStoreSpec(const std::string& text) {
    constexpr std::string_view kSqlite = "sqlite:", kPostgres = "postgresql:";
    if (text.starts_with(kSqlite) && text.size() > kSqlite.size())
        return StoreSpec{StoreSpec::Kind::Sqlite, text.substr(kSqlite.size())};
    // A URI keeps its scheme: "postgresql://user@host/lobby".
    if (text.starts_with("postgresql://") || text.starts_with("postgres://"))
        return StoreSpec{StoreSpec::Kind::Postgres, text};
    // This is reached only when no URI scheme matched, so the prefix is dropped:
    // "postgresql:dbname=lobby" gives target "dbname=lobby".
    if (text.starts_with(kPostgres)) return StoreSpec{StoreSpec::Kind::Postgres, text.substr(kPostgres.size())};
    return std::nullopt;
}

// Any kind other than Postgres falls to SqliteStore.
std::unique_ptr<Store> OpenStore(const StoreSpec& spec) {
    if (spec.kind == StoreSpec::Kind::Postgres) return std::make_unique<PostgresStore>(spec.target);
    return std::make_unique<SqliteStore>(spec.target);
}

}  // namespace tv::server
