#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace tv::server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lasting data of the lobby in one SQLite file: users, guilds, guild
// memberships and board messages. Names compare without regard to letter
// case. Every statement is prepared with bound values.
class Store {
public:
    explicit Store(const std::string& path);  // ":memory:" for tests
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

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

    std::optional<User> findUser(const std::string& name);
    std::optional<User> findUserById(std::int64_t id);
    // False when the name is taken.
    bool addUser(const std::string& name, const std::string& passwordHash, const std::string& email,
                 const std::string& realm);

    std::optional<Guild> findGuild(const std::string& name);
    bool abbreviationTaken(const std::string& abbreviation);
    // Founds the guild with its leader as first member; false when a name or abbreviation is taken.
    bool addGuild(const Guild& guild);
    void setGuildPassword(std::int64_t guildId, const std::string& passwordHash);

    bool isMember(std::int64_t userId, std::int64_t guildId);
    void addMember(std::int64_t userId, std::int64_t guildId);
    void removeMember(std::int64_t userId, std::int64_t guildId);
    std::vector<Member> members(std::int64_t guildId);

    // Adds a message and deletes the guild's oldest beyond the newest keep.
    void addBoardMessage(std::int64_t guildId, const BoardMessage& message, int keep);
    // The newest messages, oldest first.
    std::vector<BoardMessage> board(std::int64_t guildId, int limit);

private:
    class Statement;
    void exec(const char* sql);

    sqlite3* db_ = nullptr;
};

}  // namespace tv::server
