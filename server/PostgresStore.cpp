/*
 * Keeps users, guilds, memberships and guild boards in PostgreSQL, and creates the lobby tables
 * that PostgresBus uses. Construction migrates the schema first, so every later call can assume
 * the current tables exist. Migrate applies the missing steps of kSteps inside one transaction
 * under an advisory lock, and records the new version in schema_version. Each query method sends
 * one statement with its values as separate text parameters through PgConnection. The inserting
 * methods return false only when a unique index refuses the row. Names and abbreviations are
 * compared case-insensitively through lower(), matching the unique indexes built on lower().
 */
#include "server/PostgresStore.h"

#include <iterator>

namespace tv::server {

namespace {

// Parameters travel as text, so numbers are formatted here and the server converts them.
std::string Number(std::int64_t n) { return std::to_string(n); }

// Names compare as SQLite's NOCASE does: lower() in a database of the C
// locale folds only ASCII letters.
constexpr const char* kSteps[] = {
    "CREATE TABLE IF NOT EXISTS users ("
    " id bigserial PRIMARY KEY, name text NOT NULL, password_hash text NOT NULL, email text NOT NULL,"
    " realm text NOT NULL, created timestamptz NOT NULL DEFAULT now());"
    "CREATE UNIQUE INDEX IF NOT EXISTS users_name ON users (lower(name));"
    "CREATE TABLE IF NOT EXISTS guilds ("
    " id bigserial PRIMARY KEY, name text NOT NULL, abbreviation text NOT NULL, password_hash text NOT NULL,"
    " logo text NOT NULL, leader_id bigint NOT NULL REFERENCES users(id));"
    "CREATE UNIQUE INDEX IF NOT EXISTS guilds_name ON guilds (lower(name));"
    "CREATE UNIQUE INDEX IF NOT EXISTS guilds_abbreviation ON guilds (lower(abbreviation));"
    "CREATE TABLE IF NOT EXISTS memberships ("
    " user_id bigint NOT NULL REFERENCES users(id), guild_id bigint NOT NULL REFERENCES guilds(id),"
    " PRIMARY KEY (user_id, guild_id));"
    "CREATE TABLE IF NOT EXISTS board_messages ("
    " id bigserial PRIMARY KEY, guild_id bigint NOT NULL REFERENCES guilds(id),"
    " author text NOT NULL, date text NOT NULL, text text NOT NULL);"
    "CREATE INDEX IF NOT EXISTS board_messages_guild ON board_messages (guild_id, id);"
    // The lobby servers sharing this database, and who is logged in at which.
    "CREATE TABLE IF NOT EXISTS lobby_servers (id integer PRIMARY KEY, heard timestamptz NOT NULL DEFAULT now());"
    "CREATE TABLE IF NOT EXISTS lobby_sessions ("
    " user_number smallint PRIMARY KEY, user_id bigint NOT NULL UNIQUE, name text NOT NULL,"
    " address bigint NOT NULL, room text NOT NULL DEFAULT '',"
    " server_id integer NOT NULL REFERENCES lobby_servers(id) ON DELETE CASCADE);",
};
// Step i raises the schema from version i to i+1, so the step count must equal kSchemaVersion; a
// new table means appending a step, which this check forces the version to follow.
static_assert(std::size(kSteps) == Store::kSchemaVersion);

// Held while one process creates or migrates the schema.
constexpr const char* kMigrationLock = "4869727468";

}  // namespace

// Migrating before any query means the methods below never meet a missing table.
PostgresStore::PostgresStore(const std::string& conninfo) : db_(conninfo) { Migrate(db_); }

void PostgresStore::Migrate(PgConnection& db) {
    // Everything runs in one transaction, so a failed step leaves neither half-made tables nor a
    // raised version.
    db.exec("BEGIN");
    try {
        // pg_advisory_xact_lock waits while another process holds the same key and is released by
        // COMMIT or ROLLBACK, so concurrent starters migrate one after another.
        db.exec("SELECT pg_advisory_xact_lock($1::bigint)", {kMigrationLock});
        // Created under the lock, so two processes never race to create it.
        db.exec("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)");
        // On a fresh database the table is empty and coalesce gives 0, so all steps run.
        PgResult r = db.exec("SELECT coalesce(max(version), 0) FROM schema_version");
        auto version = static_cast<int>(r.integer(0, 0));
        if (version > kSchemaVersion)
            throw StoreError("postgresql: schema version " + std::to_string(version) + " is newer than this server's " +
                             std::to_string(kSchemaVersion));
        // Example: kSteps holds one step, so a fresh database (version 0) runs kSteps[0] and
        // records 1; the next process reads 1 and runs nothing.
        for (int step = version; step < kSchemaVersion; ++step) db.script(kSteps[step]);
        if (version < kSchemaVersion) {
            // Only one row is kept, holding the current version.
            db.exec("DELETE FROM schema_version");
            db.exec("INSERT INTO schema_version (version) VALUES ($1)", {Number(kSchemaVersion)});
        }
        db.exec("COMMIT");
    } catch (...) {
        // A dropped connection has already lost the transaction, so ROLLBACK is only sent while it
        // is open; the original exception is rethrown either way.
        if (db.isOpen()) db.exec("ROLLBACK");
        throw;
    }
}

bool PostgresStore::reconnect() { return db_.reconnect(); }

int PostgresStore::schemaVersion() {
    return static_cast<int>(db_.exec("SELECT coalesce(max(version), 0) FROM schema_version").integer(0, 0));
}

namespace {
std::optional<Store::User> UserOf(const PgResult& r) {
    // Only the first row is read; the unique index on lower(name) allows at most one match for a
    // name.
    if (r.rows() == 0) return std::nullopt;
    return Store::User{r.integer(0, 0), r.text(0, 1), r.text(0, 2)};
}
}  // namespace

std::optional<Store::User> PostgresStore::findUser(const std::string& name) {
    return UserOf(db_.exec("SELECT id, name, password_hash FROM users WHERE lower(name) = lower($1)", {name}));
}

std::optional<Store::User> PostgresStore::findUserById(std::int64_t id) {
    return UserOf(db_.exec("SELECT id, name, password_hash FROM users WHERE id = $1", {Number(id)}));
}

bool PostgresStore::addUser(const std::string& name, const std::string& passwordHash, const std::string& email,
                            const std::string& realm) {
    // False when the name is taken in any letter case, e.g. "Ann" after "ann"; other failures
    // throw.
    return db_.change("INSERT INTO users (name, password_hash, email, realm) VALUES ($1, $2, $3, $4)",
                      {name, passwordHash, email, realm});
}

std::optional<Store::Guild> PostgresStore::findGuild(const std::string& name) {
    PgResult r = db_.exec("SELECT id, name, abbreviation, password_hash, logo, leader_id FROM guilds"
                          " WHERE lower(name) = lower($1)",
                          {name});
    if (r.rows() == 0) return std::nullopt;
    // Field order follows the SELECT: id, name, abbreviation, password hash, logo, leader id.
    return Guild{r.integer(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3), r.text(0, 4), r.integer(0, 5)};
}

bool PostgresStore::abbreviationTaken(const std::string& abbreviation) {
    return db_.exec("SELECT 1 FROM guilds WHERE lower(abbreviation) = lower($1)", {abbreviation}).rows() > 0;
}

bool PostgresStore::addGuild(const Guild& g) {
    // One statement, so the guild never stands without its leader as member.
    return db_.change("WITH g AS (INSERT INTO guilds (name, abbreviation, password_hash, logo, leader_id)"
                      " VALUES ($1, $2, $3, $4, $5) RETURNING id, leader_id)"
                      " INSERT INTO memberships (user_id, guild_id) SELECT leader_id, id FROM g",
                      {g.name, g.abbreviation, g.passwordHash, g.logo, Number(g.leaderId)});
}

void PostgresStore::setGuildPassword(std::int64_t guildId, const std::string& passwordHash) {
    // Updates nothing, silently, when no guild has that id.
    db_.exec("UPDATE guilds SET password_hash = $1 WHERE id = $2", {passwordHash, Number(guildId)});
}

bool PostgresStore::isMember(std::int64_t userId, std::int64_t guildId) {
    return db_.exec("SELECT 1 FROM memberships WHERE user_id = $1 AND guild_id = $2", {Number(userId), Number(guildId)})
               .rows() > 0;
}

void PostgresStore::addMember(std::int64_t userId, std::int64_t guildId) {
    // Adding an existing member changes nothing and does not fail.
    db_.exec("INSERT INTO memberships (user_id, guild_id) VALUES ($1, $2) ON CONFLICT DO NOTHING",
             {Number(userId), Number(guildId)});
}

void PostgresStore::removeMember(std::int64_t userId, std::int64_t guildId) {
    db_.exec("DELETE FROM memberships WHERE user_id = $1 AND guild_id = $2", {Number(userId), Number(guildId)});
}

std::vector<Store::Member> PostgresStore::members(std::int64_t guildId) {
    PgResult r = db_.exec("SELECT u.id, u.name FROM memberships m JOIN users u ON u.id = m.user_id"
                          " WHERE m.guild_id = $1 ORDER BY lower(u.name), u.name",
                          {Number(guildId)});
    std::vector<Member> out;
    out.reserve(static_cast<std::size_t>(r.rows()));
    for (int i = 0; i < r.rows(); ++i) out.push_back(Member{r.integer(i, 0), r.text(i, 1)});
    return out;
}

void PostgresStore::addBoardMessage(std::int64_t guildId, const BoardMessage& m, int keep) {
    // Parts of one statement see the same snapshot, so the subquery does not see the new row and
    // keeps only the newest keep - 1 old ones. Example: keep 50 with 50 stored keeps 49 old plus
    // the new one, 50 in all; keep 1 deletes every older message.
    db_.exec("WITH added AS (INSERT INTO board_messages (guild_id, author, date, text) VALUES ($1, $2, $3, $4))"
             " DELETE FROM board_messages WHERE guild_id = $1 AND id NOT IN"
             " (SELECT id FROM board_messages WHERE guild_id = $1 ORDER BY id DESC LIMIT $5 - 1)",
             {Number(guildId), m.author, m.date, m.text, Number(keep)});
}

std::vector<Store::BoardMessage> PostgresStore::board(std::int64_t guildId, int limit) {
    // The inner query takes the newest limit messages; the outer one returns them oldest first.
    PgResult r = db_.exec("SELECT author, date, text FROM (SELECT id, author, date, text FROM board_messages"
                          " WHERE guild_id = $1 ORDER BY id DESC LIMIT $2) newest ORDER BY id",
                          {Number(guildId), Number(limit)});
    std::vector<BoardMessage> out;
    out.reserve(static_cast<std::size_t>(r.rows()));
    for (int i = 0; i < r.rows(); ++i) out.push_back(BoardMessage{r.text(i, 0), r.text(i, 1), r.text(i, 2)});
    return out;
}

}  // namespace tv::server
