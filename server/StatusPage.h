#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tv::server {

// What the public status page shows: counts and the rooms every user is offered. Nothing
// that names a user, a private game or an address.
struct LobbyStatus {
    struct Room {
        std::string name;
        std::size_t users = 0;
        bool operator==(const Room&) const = default;
    };
    std::size_t usersOnline = 0;
    std::size_t listedGames = 0;
    std::vector<Room> rooms;

    bool operator==(const LobbyStatus&) const = default;
};

// A plain HTML page of the status that reloads itself every `refreshSeconds`.
std::string StatusPageHtml(const LobbyStatus& status, int refreshSeconds);

}  // namespace tv::server
