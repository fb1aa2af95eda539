/*
 * Keeps the lobby's lasting data in one SQLite database. The constructor opens the file, sets a
 * busy timeout, WAL journaling and foreign-key checks, then migrates the schema inside one
 * immediate transaction. Every query goes through the nested Statement helper, which prepares SQL
 * with numbered placeholders, binds values, steps rows and turns any unexpected SQLite result into
 * StoreError. Inserts that hit a constraint report false instead of throwing, and guild founding
 * puts the guild row and its leader's membership in one transaction.
 */
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <iterator>

namespace tv::server {

// A prepared statement with bound values; finalised when it goes out of scope.
class SqliteStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail();
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the bound string may be a
        // temporary that is gone before step(); passing the size keeps embedded NUL bytes.
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // True while a row is there.
    bool step() {
        // Any result other than a row or done, such as busy after the 2000 ms timeout, becomes
        // StoreError.
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail();
        return false;
    }
    // Runs a change; false when a uniqueness rule refused it.
    bool change() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) return true;
        // Masking the low byte reduces an extended code to its base code, so
        // SQLITE_CONSTRAINT_UNIQUE (2067) becomes 2067 & 0xff = 19, SQLITE_CONSTRAINT; NOT NULL
        // and foreign-key failures also land here and return false.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
        fail();
        return false;
    }
    std::string text(int col) {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        // SQL NULL comes back as a null pointer and is read as an empty string; the length is
        // taken after column_text so it counts the converted text.
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, col)) : std::string();
    }
    std::int64_t integer(int col) { return sqlite3_column_int64(stmt_, col); }

private:
    // sqlite3_errmsg describes the connection's latest failure, so this must run before any other
    // call on db_.
    [[noreturn]] void fail() { throw StoreError(std::string("database: ") + sqlite3_errmsg(db_)); }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

SqliteStore::SqliteStore(const std::string& path) {
    // On failure sqlite3_open may still return a handle that carries the message and must be
    // closed; a null handle means none could be allocated.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(path + ": cannot open the database: " + why);
    }
    // A call locked out by another connection retries for up to 2000 ms before failing with busy.
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    // SQLite checks REFERENCES clauses only when this is on, and the setting is per connection, so
    // every open sets it.
    exec("PRAGMA foreign_keys=ON");
    migrate();
}

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

// Each step brings the schema from the version before it to its own; a file
// written before the schema had a version holds version 1's tables already,
// which the first step leaves as they are.
void SqliteStore::migrate() {
    // The version table must exist before schemaVersion() reads it.
    exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    static const char* const kSteps[] = {
        "CREATE TABLE IF NOT EXISTS users ("
        " id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
        " password_hash TEXT NOT NULL, email TEXT NOT NULL, realm TEXT NOT NULL,"
        " created TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP);"
        "CREATE TABLE IF NOT EXISTS guilds ("
        " id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
        " abbreviation TEXT NOT NULL UNIQUE COLLATE NOCASE, password_hash TEXT NOT NULL,"
        " logo TEXT NOT NULL, leader_id INTEGER NOT NULL REFERENCES users(id));"
        "CREATE TABLE IF NOT EXISTS memberships ("
        " user_id INTEGER NOT NULL REFERENCES users(id), guild_id INTEGER NOT NULL REFERENCES guilds(id),"
        " PRIMARY KEY (user_id, guild_id));"
        "CREATE TABLE IF NOT EXISTS board_messages ("
        " id INTEGER PRIMARY KEY, guild_id INTEGER NOT NULL REFERENCES guilds(id),"
        " author TEXT NOT NULL, date TEXT NOT NULL, text TEXT NOT NULL);",
    };
    // kSteps[i] brings version i to i + 1, so there is exactly one step per version; a new version
    // appends a step and raises kSchemaVersion.
    static_assert(std::size(kSteps) == kSchemaVersion);
    // Taking the write lock before reading the version keeps two processes opening one file at
    // once from both running the same steps.
    exec("BEGIN IMMEDIATE");
    try {
        int version = schemaVersion();
        if (version > kSchemaVersion)
            throw StoreError("database: schema version " + std::to_string(version) + " is newer than this server's " +
                             std::to_string(kSchemaVersion));
        // A file at version 0 runs kSteps[0]; a file already at kSchemaVersion runs none.
        for (int step = version; step < kSchemaVersion; ++step) exec(kSteps[step]);
        if (version < kSchemaVersion) {
            // Deleting first leaves the table with one row.
            exec("DELETE FROM schema_version");
            Statement s(db_, "INSERT INTO schema_version (version) VALUES (?1)");
            s.bind(1, std::int64_t{kSchemaVersion});
            s.change();
        }
        exec("COMMIT");
    } catch (...) {
        // Any failure, including a version that is too new, undoes the steps applied so far before
        // the error leaves the constructor.
        exec("ROLLBACK");
        throw;
    }
}

int SqliteStore::schemaVersion() {
    Statement s(db_, "SELECT max(version) FROM schema_version");
    // max() yields one row even from an empty table, and its NULL reads as 0, so a new file counts
    // as version 0.
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void SqliteStore::exec(const char* sql) {
    char* message = nullptr;
    // sqlite3_exec runs every statement in the string, which lets one migration step create
    // several tables; SQLite allocates the message, so it is copied and then freed.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : "unknown error";
        sqlite3_free(message);
        throw StoreError("database: " + why);
    }
}

std::optional<Store::User> SqliteStore::findUser(const std::string& name) {
    // The name column is COLLATE NOCASE, so this match ignores ASCII letter case: "Alice" finds
    // "alice".
    Statement s(db_, "SELECT id, name, password_hash FROM users WHERE name = ?1");
    s.bind(1, name);
    if (!s.step()) return std::nullopt;
    return User{s.integer(0), s.text(1), s.text(2)};
}

std::optional<Store::User> SqliteStore::findUserById(std::int64_t id) {
    Statement s(db_, "SELECT id, name, password_hash FROM users WHERE id = ?1");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return User{s.integer(0), s.text(1), s.text(2)};
}

bool SqliteStore::addUser(const std::string& name, const std::string& passwordHash, const std::string& email,
                    const std::string& realm) {
    Statement s(db_, "INSERT INTO users (name, password_hash, email, realm) VALUES (?1, ?2, ?3, ?4)");
    s.bind(1, name).bind(2, passwordHash).bind(3, email).bind(4, realm);
    // False when the case-insensitive UNIQUE rule on name, or another constraint, refuses the row.
    return s.change();
}

std::optional<Store::Guild> SqliteStore::findGuild(const std::string& name) {
    Statement s(db_, "SELECT id, name, abbreviation, password_hash, logo, leader_id FROM guilds WHERE name = ?1");
    s.bind(1, name);
    if (!s.step()) return std::nullopt;
    return Guild{s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4), s.integer(5)};
}

bool SqliteStore::abbreviationTaken(const std::string& abbreviation) {
    Statement s(db_, "SELECT 1 FROM guilds WHERE abbreviation = ?1");
    s.bind(1, abbreviation);
    return s.step();
}

bool SqliteStore::addGuild(const Guild& g) {
    // The guild and its leader's membership commit together or not at all.
    exec("BEGIN");
    try {
        Statement s(db_, "INSERT INTO guilds (name, abbreviation, password_hash, logo, leader_id)"
                         " VALUES (?1, ?2, ?3, ?4, ?5)");
        s.bind(1, g.name).bind(2, g.abbreviation).bind(3, g.passwordHash).bind(4, g.logo).bind(5, g.leaderId);
        if (!s.change()) {
            exec("ROLLBACK");
            return false;
        }
        // last_insert_rowid is the guild just inserted on this connection; any StoreError from
        // here on reaches the catch, which rolls back the guild too.
        addMember(g.leaderId, sqlite3_last_insert_rowid(db_));
        exec("COMMIT");
        return true;
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
}

void SqliteStore::setGuildPassword(std::int64_t guildId, const std::string& passwordHash) {
    Statement s(db_, "UPDATE guilds SET password_hash = ?1 WHERE id = ?2");
    s.bind(1, passwordHash).bind(2, guildId);
    // An unknown id changes no rows and is not reported.
    s.change();
}

bool SqliteStore::isMember(std::int64_t userId, std::int64_t guildId) {
    Statement s(db_, "SELECT 1 FROM memberships WHERE user_id = ?1 AND guild_id = ?2");
    s.bind(1, userId).bind(2, guildId);
    return s.step();
}

void SqliteStore::addMember(std::int64_t userId, std::int64_t guildId) {
    // (user_id, guild_id) is the primary key, so adding an existing membership does nothing.
    Statement s(db_, "INSERT OR IGNORE INTO memberships (user_id, guild_id) VALUES (?1, ?2)");
    s.bind(1, userId).bind(2, guildId);
    s.change();
}

void SqliteStore::removeMember(std::int64_t userId, std::int64_t guildId) {
    Statement s(db_, "DELETE FROM memberships WHERE user_id = ?1 AND guild_id = ?2");
    s.bind(1, userId).bind(2, guildId);
    s.change();
}

std::vector<Store::Member> SqliteStore::members(std::int64_t guildId) {
    // NOCASE ordering puts "bob" between "Alice" and "Carol".
    Statement s(db_, "SELECT u.id, u.name FROM memberships m JOIN users u ON u.id = m.user_id"
                     " WHERE m.guild_id = ?1 ORDER BY u.name COLLATE NOCASE");
    s.bind(1, guildId);
    std::vector<Member> out;
    while (s.step()) out.push_back(Member{s.integer(0), s.text(1)});
    return out;
}

void SqliteStore::addBoardMessage(std::int64_t guildId, const BoardMessage& m, int keep) {
    Statement s(db_, "INSERT INTO board_messages (guild_id, author, date, text) VALUES (?1, ?2, ?3, ?4)");
    s.bind(1, guildId).bind(2, m.author).bind(3, m.date).bind(4, m.text);
    s.change();
    // Keeps the keep highest ids, which are the latest inserts: with keep 50 and 51 messages, the
    // oldest goes. Keep 0 empties the board, the new message included; a negative LIMIT means no
    // limit in SQLite, so nothing goes.
    Statement trim(db_, "DELETE FROM board_messages WHERE guild_id = ?1 AND id NOT IN"
                        " (SELECT id FROM board_messages WHERE guild_id = ?1 ORDER BY id DESC LIMIT ?2)");
    trim.bind(1, guildId).bind(2, static_cast<std::int64_t>(keep));
    trim.change();
}

std::vector<Store::BoardMessage> SqliteStore::board(std::int64_t guildId, int limit) {
    // The inner query takes the newest by id and the outer one restores rising order: ids 1 to 60
    // with limit 50 give 11 to 60, oldest first.
    Statement s(db_, "SELECT author, date, text FROM (SELECT id, author, date, text FROM board_messages"
                     " WHERE guild_id = ?1 ORDER BY id DESC LIMIT ?2) ORDER BY id");
    s.bind(1, guildId).bind(2, static_cast<std::int64_t>(limit));
    std::vector<BoardMessage> out;
    while (s.step()) out.push_back(BoardMessage{s.text(0), s.text(1), s.text(2)});
    return out;
}

}  // namespace tv::server
