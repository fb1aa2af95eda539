#pragma once
#include "server/PgConnection.h"
#include "server/Store.h"

namespace tv::server {

// The store on a PostgreSQL server, which several lobby server processes can
// share. Also holds the tables through which those processes share who is
// logged in where (see PostgresBus).
class PostgresStore : public Store {
public:
    // Connects and creates or migrates the schema; throws StoreError.
    explicit PostgresStore(const std::string& conninfo);

    // Creates or migrates the schema on a connection, one process at a time.
    static void Migrate(PgConnection& db);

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
    bool reconnect() override;

private:
    PgConnection db_;
};

}  // namespace tv::server
