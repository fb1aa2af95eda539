/*
 * Reads and writes the lobby's three small files through SeqReader and SeqWriter, one value after
 * another in a fixed order. Each writer must put fields in the same order its reader takes them.
 * Readers first check that the file exists and open it with the kLobbyFileBytes limit. They turn
 * any DataError into a message and a fallback result. Writers return whatever SeqWriter::save
 * reports.
 */
#include "lobby/LobbyFiles.h"

#include <cctype>
#include <filesystem>

#include "common/DataError.h"
#include "common/FileLimits.h"
#include "common/SeqReader.h"
#include "common/SeqWriter.h"

namespace tv::lobby {

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that cannot be checked
    // is treated as missing.
    return std::filesystem::exists(path, ec);
}

bool IsHexKey(const std::string& key) {
    // Exactly 64 characters, each 0-9, a-f or A-F; isxdigit accepts both letter cases.
    if (key.size() != 64) return false;
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

LastLogin ReadLastLogin(const std::string& path, std::vector<std::string>& messages) {
    if (!Exists(path)) return {};
    try {
        // Any DataError from opening or reading is caught below.
        SeqReader r = SeqReader::Open(path, limits::kLobbyFileBytes);
        LastLogin l;
        l.guild = r.readString("the last guild");
        l.userName = r.readString("the last user name");
        l.savedAddress = r.readString("the saved address");
        l.useSavedAddress = r.readBool("whether to use the saved address");
        // Returned only when all four values were read; a fault partway gives all defaults, not a
        // partly filled login.
        return l;
    } catch (const DataError& e) {
        messages.push_back(std::string(e.what()) + "; the login starts empty");
        return {};
    }
}

bool WriteLastLogin(const std::string& path, const LastLogin& login) {
    // The order here must stay the order ReadLastLogin reads.
    SeqWriter w;
    w.writeString(login.guild);
    w.writeString(login.userName);
    w.writeString(login.savedAddress);
    w.writeBool(login.useSavedAddress);
    return w.save(path);
}

std::vector<std::string> ReadKnownGuilds(const std::string& path, std::vector<std::string>& messages) {
    std::vector<std::string> guilds;
    if (!Exists(path)) return guilds;
    try {
        // Reads names until the end; after a fault, the names read so far are returned along with
        // the message.
        SeqReader r = SeqReader::Open(path, limits::kLobbyFileBytes);
        while (!r.atEnd()) guilds.push_back(r.readString("a guild name"));
    } catch (const DataError& e) {
        messages.push_back(std::string(e.what()) + "; the guilds read before it are kept");
    }
    return guilds;
}

bool WriteKnownGuilds(const std::string& path, const std::vector<std::string>& guilds) {
    SeqWriter w;
    for (const auto& g : guilds) w.writeString(g);
    return w.save(path);
}

bool RewriteKnownGuildsAfterLogin(const std::string& path, const std::vector<std::string>& guilds) {
    std::vector<std::string> kept;
    // The match is case-sensitive: {"Guests", "", "Red", "guests"} is written as {"Red",
    // "guests"}.
    for (const auto& g : guilds)
        if (!g.empty() && g != "Guests") kept.push_back(g);
    return WriteKnownGuilds(path, kept);
}

LobbySettings ReadLobbySettings(const std::string& path, std::vector<std::string>& messages) {
    LobbySettings defaults;
    if (!Exists(path)) {
        // A failed write only adds a message; the defaults are returned either way.
        if (!WriteLobbySettings(path, defaults)) messages.push_back(path + ": cannot write the default lobby settings");
        return defaults;
    }
    try {
        SeqReader r = SeqReader::Open(path, limits::kLobbyFileBytes);
        LobbySettings s;
        s.webHost = r.readString("the web host");
        // Each check reports through r.fail with its own text, and a DataError from it lands in
        // the catch below.
        if (s.webHost.empty()) r.fail("the web host is empty");
        Long port = r.readLong("the server's UDP port");
        // Checked before the narrowing cast, which would otherwise turn 70000 into port 4464.
        if (port < 1 || port > 65535) r.fail("the server's UDP port must be 1 to 65535");
        s.serverPort = static_cast<std::uint16_t>(port);
        s.updatePublicKey = r.readString("the update public key");
        // An empty key is accepted as it is; only a non-empty key must be 64 hex digits.
        if (!s.updatePublicKey.empty() && !IsHexKey(s.updatePublicKey))
            r.fail("the update public key must be 64 hexadecimal digits");
        return s;
    } catch (const DataError& e) {
        messages.push_back(std::string(e.what()) + "; using the default lobby settings");
        return defaults;
    }
}

bool WriteLobbySettings(const std::string& path, const LobbySettings& settings) {
    SeqWriter w;
    w.writeString(settings.webHost);
    // Written as a Long, to match the readLong in ReadLobbySettings.
    w.writeLong(settings.serverPort);
    w.writeString(settings.updatePublicKey);
    return w.save(path);
}

}  // namespace tv::lobby
