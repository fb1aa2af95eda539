/*
 * Declares the SQLite-backed Store: one connection per object, opened, configured and migrated by
 * the constructor and closed by the destructor. Copying is deleted so two objects never close the
 * same handle. Queries go through the private Statement helper and exec().
 */
#pragma once
#include "server/Store.h"

struct sqlite3;

namespace tv::server {

// The store in one SQLite file, the default: nothing to set up, one server process.
class SqliteStore : public Store {
public:
    // ":memory:" gives each object a private database that is lost when the object is destroyed,
    // and migrate() builds its tables afresh.
    explicit SqliteStore(const std::string& path);  // ":memory:" for tests
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int schemaVersion() override;
    std::optional<User> findUser(const std::string& name) override;
    std::optional<User> findUserById(std::int64_t id) override;
    bool addUser(const std::string& name, const std::string& passwordHash, const std::string& email,
                 const std::string& realm) override;
    std::optional<Guild> findGuild(const std::string& name) override;
    bool abbreviationTaken(const std::string& abbreviation) override;
    bool addGuild(const Guild& guild) override;
    void setGuildPassword(std::int64_t guildId, const std::string& passwordHash) override;
    bool isMember(std::int64_t userId, std::int64_t guildId) override;
    void addMember(std::int64_t userId, std::int64_t guildId) override;
    void removeMember(std::int64_t userId, std::int64_t guildId) override;
    std::vector<Member> members(std::int64_t guildId) override;
    void addBoardMessage(std::int64_t guildId, const BoardMessage& message, int keep) override;
    std::vector<BoardMessage> board(std::int64_t guildId, int limit) override;

private:
    class Statement;
    void exec(const char* sql);
    void migrate();

    // Owned by this object and closed once, in the destructor.
    sqlite3* db_ = nullptr;
};

}  // namespace tv::server
