#pragma once
#include <cstdint>
#include <string>

#include "lobby/LobbyConnection.h"
#include "lobby/LobbyState.h"

namespace tv::lobby {

// Founding, joining, the guild house's board and members, and the leader's
// tools. Input checks and server replies become notices for the popups.
class GuildModel {
public:
    GuildModel(LobbyState& state, LobbyConnection& connection, std::string guildFile)
        : s_(state), c_(connection), guildFile_(std::move(guildFile)) {}

    // Form3a OK / Form6 OK: false (with an hlpo notice) when a check fails.
    bool foundGuild(const std::string& name, const std::string& password, const std::string& abbreviation,
                    const std::string& logoAddress);
    bool joinGuild(const std::string& name, const std::string& password);
    void onFoundGuildReply(std::int32_t code);
    void onJoinGuildReply(std::int32_t code);

    // The lobby's Guild house button: false (with an hlpop notice) for a guest.
    bool openGuildHouse();
    // Write: false when the line is empty.
    bool postBoard(const std::string& line);
    // Expel: false when no member is selected.
    bool expelSelected();
    // gpa OK: false (with an hlpo notice) when the box is empty.
    bool changePassword(const std::string& newPassword);
    void selectMember(std::optional<std::size_t> index) { s_.guild.selectedMember = index; }

    void onBoardCleared() { s_.guild.board.clear(); }
    void onBoardMessage(const std::string& author, const std::string& date, const std::string& text);
    void onMembersCleared();
    void onGuildMember(const std::string& first, std::int32_t number, const std::string& second,
                       const std::string& third);
    void onGuildLeader(bool leader) { s_.guild.isGuildLeader = leader; }

private:
    bool fail(Popup popup, const std::string& text);
    LobbyState& s_;
    LobbyConnection& c_;
    std::string guildFile_;
};

// "Guests" in any letter case: a player without a guild.
bool IsGuestGuild(const std::string& guild);

}  // namespace tv::lobby
