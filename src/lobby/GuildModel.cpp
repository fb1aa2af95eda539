/*
 * Validates the guild forms and sends their requests. The replies come back as numeric codes, and
 * the model turns them into popup notices queued in the shared LobbyState. A guild founded
 * successfully is added to the known-guilds list and written to the guild file. Guild house
 * actions re-request the board or member list after changing it, and the members and board fill
 * from the events that follow.
 */
#include "lobby/GuildModel.h"

#include "lobby/ChatModel.h"
#include "lobby/LobbyRequests.h"
#include "lobby/LobbyText.h"

namespace tv::lobby {


// The guild named Guests, in any case, is treated as having no guild.
bool IsGuestGuild(const std::string& guild) { return EqualsIgnoringCase(guild, "Guests"); }

// Queues the notice and returns false, so a check can simply return fail(...).
bool GuildModel::fail(Popup popup, const std::string& text) {
    s_.notices.push_back({popup, text});
    return false;
}

bool GuildModel::foundGuild(const std::string& name, const std::string& password, const std::string& abbreviation,
                            const std::string& logo) {
    // Checks run in order and stop at the first failure. Nothing is sent until all of them pass.
    if (name.empty()) return fail(Popup::Hlpo, "You need to enter a Guild name.");
    if (password.empty()) return fail(Popup::Hlpo, "You need to enter a Guild password.");
    // The abbreviation is counted in characters, not bytes.
    if (CharacterCount(abbreviation) != 3) return fail(Popup::Hlpo, "You need to enter a 3 character Guld abbreviation.");
    // An empty logo is allowed. Otherwise the logo must contain a dot and a slash, and must not
    // contain "http".
    bool logoOk = logo.empty() || (logo.find('.') != std::string::npos && logo.find('/') != std::string::npos &&
                                   logo.find("http") == std::string::npos);
    if (!logoOk) return fail(Popup::Hlpo, "You need to enter a valid internet logo URL (leave out http://).");
    // The guild house shows the logo with its animated-GIF view: any other picture (a PNG
    // would pass a JPEG-only check) would never show, so it is refused when it is set.
    if (!logo.empty() && !EndsWithIgnoringCase(logo, ".GIF"))
        return fail(Popup::Hlpo, "Guild logo must be a GIF format file.");
    request::FoundGuild(c_, name, password, abbreviation, logo);
    // The reply carries only a code, so the name is kept here for the known-guilds list.
    s_.guild.foundingName = name;
    return true;
}

void GuildModel::onFoundGuildReply(std::int32_t code) {
    switch (code) {
        case 0:
            s_.notices.push_back({Popup::Hlpop, "Guild has been succefully registered."});
            s_.knownGuilds.push_back(s_.guild.foundingName);
            // A failed write leaves the guild in the in-memory list and reports the file in
            // fileMessages.
            if (!WriteKnownGuilds(guildFile_, s_.knownGuilds))
                s_.fileMessages.push_back(guildFile_ + ": cannot be written");
            break;
        // Codes 1 and 2 give the same notice, and codes above 3 give none.
        case 1: case 2:
            s_.notices.push_back({Popup::Hlpop, "Guild name is already registered. New guild not created."});
            break;
        case 3:
            s_.notices.push_back({Popup::Hlpop, "Guild abbreviation is in use. New guild not created."});
            break;
        default:
            break;
    }
}

bool GuildModel::joinGuild(const std::string& name, const std::string& password) {
    if (name.empty()) return fail(Popup::Hlpo, "You need to enter the name of the Guild which you seek to join.");
    if (password.empty())
        return fail(Popup::Hlpo, "You need to enter the password of the Guild which you seek to join.");
    request::JoinGuild(c_, name, password);
    return true;
}

void GuildModel::onJoinGuildReply(std::int32_t code) {
    static const char* const texts[] = {"You have successfully joined the Guild.", "Guild password is incorrect.",
                                        "You're already a member of this Guild.", "Guild not found."};
    // Codes outside 0 to 3 are ignored.
    if (code >= 0 && code < 4) s_.notices.push_back({Popup::Hlpop, texts[code]});
}

bool GuildModel::openGuildHouse() {
    // Guests are refused; members ask for both the board and the member list.
    if (IsGuestGuild(s_.guildName)) return fail(Popup::Hlpop, "You are not signed in as a Guild member.");
    request::RequestBoard(c_, s_.guildName);
    request::RequestMembers(c_, s_.guildName);
    return true;
}

bool GuildModel::postBoard(const std::string& typed) {
    // The line is cut to kMaxBoardLine characters. After posting, the board is re-requested so the
    // new post appears.
    std::string line = FirstCharacters(typed, kMaxBoardLine);
    if (line.empty()) return false;
    request::PostBoard(c_, s_.guildName, line);
    request::RequestBoard(c_, s_.guildName);
    return true;
}

bool GuildModel::expelSelected() {
    const auto& g = s_.guild;
    if (!g.selectedMember || *g.selectedMember >= g.members.size()) return false;
    // The request carries the member's number, not the list index. The member list is then
    // re-requested to show the change.
    request::Expel(c_, s_.guildName, g.members[*g.selectedMember].number);
    request::RequestMembers(c_, s_.guildName);
    return true;
}

bool GuildModel::changePassword(const std::string& newPassword) {
    if (newPassword.empty()) return fail(Popup::Hlpo, "You need to enter a new Guild password.");
    request::GuildPassword(c_, s_.guildName, newPassword);
    return true;
}

void GuildModel::onBoardMessage(const std::string& author, const std::string& date, const std::string& text) {
    constexpr Rgb kYellow{255, 255, 0}, kRed{255, 0, 0}, kBlue{140, 140, 255}, kGreen{0, 255, 0};
    int a = static_cast<int>(CharacterCount(author)), t = static_cast<int>(CharacterCount(date));
    int x = static_cast<int>(CharacterCount(text));
    // The entry is three CRLF-ended lines: the author, the date and the text. Its colour ranges
    // are computed from their character counts.
    std::string whole = "By:" + author + "\r\nDate:" + date + "\r\n" + text + "\r\n";
    AppendParagraphs(s_.guild.board, ColourText(whole, kGreen,
                                                {{0, a + 5, kYellow},
                                                 {5, a + 1, kRed},
                                                 {a + 6, t + 6, kYellow},
                                                 {a + 12, t + 1, kBlue},
                                                 {a + t + 13, x + 2, kGreen}}));
}

void GuildModel::onMembersCleared() {
    s_.guild.members.clear();
    s_.guild.selectedMember.reset();
}

void GuildModel::onGuildMember(const std::string& first, std::int32_t number, const std::string& second,
                               const std::string& third) {
    auto& members = s_.guild.members;
    // New members go to the front and the list is capped at 1000 entries by dropping the last one.
    // The selected index moves down one to stay on the same member.
    members.insert(members.begin(), {first + " : " + second + " : " + third, number});
    if (members.size() > 1000) members.pop_back();
    if (s_.guild.selectedMember) ++*s_.guild.selectedMember;
}

}  // namespace tv::lobby
