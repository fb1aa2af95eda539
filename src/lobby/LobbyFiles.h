#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tv::lobby {

// mgs.cfg: the last successful login, for the login popup.
struct LastLogin {
    std::string guild;     // "Guests" after a registration
    std::string userName;  // escaped as it was sent
    std::string savedAddress;
    bool useSavedAddress = false;
};

// lobby.cfg, beside mgs.cfg: where the lobby is and how updates are checked.
struct LobbySettings {
    // The web host that serves msip.txt ("host:port", http meant).
    std::string webHost = "127.0.0.1:8080";
    // The lobby server's UDP port (677 is what peers speak; a server on one
    // machine without root may listen higher).
    std::uint16_t serverPort = 677;
    // Ed25519 public key, 64 hex digits, that update packages must be signed
    // with. Empty: no update is ever started.
    std::string updatePublicKey;

    std::string addressFileUrl() const { return webHost + "/msip.txt"; }
};

// Readers never throw: a missing file gives the defaults quietly (the first
// visit has none); a malformed one gives the defaults (or, for glds.cfg, the
// names read before the fault) and adds a message naming the file and place.
LastLogin ReadLastLogin(const std::string& path, std::vector<std::string>& messages);
bool WriteLastLogin(const std::string& path, const LastLogin& login);

std::vector<std::string> ReadKnownGuilds(const std::string& path, std::vector<std::string>& messages);
// Every name in order.
bool WriteKnownGuilds(const std::string& path, const std::vector<std::string>& guilds);
// After a login: every name but "Guests" (exactly) and empty ones.
bool RewriteKnownGuildsAfterLogin(const std::string& path, const std::vector<std::string>& guilds);

// A missing lobby.cfg is written with the defaults so that it can be edited.
LobbySettings ReadLobbySettings(const std::string& path, std::vector<std::string>& messages);
bool WriteLobbySettings(const std::string& path, const LobbySettings& settings);

}  // namespace tv::lobby
