#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv::server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database cannot be reached (down, restarting, connection lost): the
// same call may work once it is back.
class StoreUnavailable : public StoreError {
public:
    using StoreError::StoreError;
};

// The lasting data of the lobby: users, guilds, guild memberships and board
// messages. Names compare without regard to letter case (ASCII letters).
// Every statement is sent with bound values, never with values in its text.
// One thread at a time.
class Store {
public:
    virtual ~Store() = default;

    struct User {
        std::int64_t id = 0;
        std::string name;
        std::string passwordHash;
    };
    struct Guild {
        std::int64_t id = 0;
        std::string name;
        std::string abbreviation;
        std::string passwordHash;
        std::string logo;
        std::int64_t leaderId = 0;
    };
    struct Member {
        std::int64_t userId = 0;
        std::string name;
    };
    struct BoardMessage {
        std::string author;
        std::string date;
        std::string text;
    };

    // The schema this program writes; older ones are brought up to it on opening.
    static constexpr int kSchemaVersion = 1;
    virtual int schemaVersion() = 0;

    virtual std::optional<User> findUser(const std::string& name) = 0;
    virtual std::optional<User> findUserById(std::int64_t id) = 0;
    // False when the name is taken.
    virtual bool addUser(const std::string& name, const std::string& passwordHash, const std::string& email,
                         const std::string& realm) = 0;

    virtual std::optional<Guild> findGuild(const std::string& name) = 0;
    virtual bool abbreviationTaken(const std::string& abbreviation) = 0;
    // Founds the guild with its leader as first member; false when a name or abbreviation is taken.
    virtual bool addGuild(const Guild& guild) = 0;
    virtual void setGuildPassword(std::int64_t guildId, const std::string& passwordHash) = 0;

    virtual bool isMember(std::int64_t userId, std::int64_t guildId) = 0;
    virtual void addMember(std::int64_t userId, std::int64_t guildId) = 0;
    virtual void removeMember(std::int64_t userId, std::int64_t guildId) = 0;
    // Ordered by name.
    virtual std::vector<Member> members(std::int64_t guildId) = 0;

    // Adds a message and deletes the guild's oldest beyond the newest keep.
    virtual void addBoardMessage(std::int64_t guildId, const BoardMessage& message, int keep) = 0;
    // The newest messages, oldest first.
    virtual std::vector<BoardMessage> board(std::int64_t guildId, int limit) = 0;

    // Makes the next call try the database again after StoreUnavailable;
    // false while it still cannot be reached.
    virtual bool reconnect() { return true; }
};

// The `store` setting: "sqlite:PATH" or "postgresql:CONNINFO" (a libpq
// connection string or URI). Text without either prefix is an SQLite path.
struct StoreSpec {
    enum class Kind { Sqlite, Postgres } kind = Kind::Sqlite;
    std::string target;  // the path or the connection string
};
std::optional<StoreSpec> ParseStoreSpec(const std::string& text);

// Opens (and creates or migrates) the store; throws StoreError.
std::unique_ptr<Store> OpenStore(const StoreSpec& spec);

}  // namespace tv::server
