/*
 * Keeps the lobby's games list and the table of game records behind it: list lines point into
 * table slots, and freed slots are reused. Joining runs as steps the caller drives through
 * JoinStep: join, then passwordAccepted if asked, then questStep and questFileChosen. Each step
 * reads the chosen slot through selectedRecord. Hosting sets the session's multiplayer and hosting
 * flags, which decide whether the in-game link sends keep-alives and the end-of-game withdrawal.
 */
#include "lobby/GamesModel.h"

#include <algorithm>

#include "lobby/GuildModel.h"
#include "lobby/LobbyRequests.h"
#include "lobby/LobbyText.h"

namespace tv::lobby {

namespace {
// This notice is shown both when the chosen game's record has been freed and when the wrong quest
// file is picked.
constexpr const char* kWrongQuestFile = "You need choose the proper Quest File for this game.";
// Listed games at most; a flood of announcements cannot grow the table forever.
constexpr std::size_t kMaxGames = 2000;
// These are strings so that GameListLine can take their addresses in one list with the
// announcement's fields.
const std::string kHostMark = " | Host: ";
const std::string kBar = " | ";
}  // namespace

// The first free slot is reused, otherwise the table grows by one. For example, with slots 0 and 2
// in use and slot 1 free, the record goes to slot 1. With three slots all in use, it goes to a new
// slot 3. inUse is forced true whatever the record held.
std::size_t AddGameRecord(GamesState& games, const GameRecord& record) {
    auto& table = games.gameTable;
    auto free = std::find_if(table.begin(), table.end(), [](const GameRecord& r) { return !r.inUse; });
    std::size_t slot = free == table.end() ? table.size() : static_cast<std::size_t>(free - table.begin());
    if (slot == table.size()) table.emplace_back();
    table[slot] = record;
    table[slot].inUse = true;
    return slot;
}

void RemoveGame(GamesState& games, std::int32_t number) {
    auto& lines = games.lines;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t selectedSlot = kNone;
    if (games.selectedLine && *games.selectedLine < lines.size()) selectedSlot = lines[*games.selectedLine].slot;
    for (auto it = lines.begin(); it != lines.end();) {
        GameRecord& r = games.gameTable[it->slot];
        if (r.inUse && r.number == number) {
            r.inUse = false;
            if (selectedSlot == it->slot) selectedSlot = kNone;
            it = lines.erase(it);
        } else {
            ++it;
        }
    }
    // The selection stays on the same game when another one goes.
    games.selectedLine.reset();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].slot == selectedSlot) games.selectedLine = i;
}

void ReleaseListedGames(GamesState& games) {
    games.lines.clear();
    games.selectedLine.reset();
    auto& table = games.gameTable;
    // The chosen game's slot survives. Trailing free slots are then trimmed, but one entry always
    // stays.
    for (std::size_t slot = 0; slot < table.size(); ++slot)
        if (slot != games.selectedGame) table[slot].inUse = false;
    while (table.size() > 1 && !table.back().inUse) table.pop_back();
}

// For example, name Cave, host Bo, quest main.qst, not guild-only, no password and speed Fast give
// "- Cave | Host: Bo | main.qst | Fast".
std::string GameListLine(const GameAnnouncement& g) {
    std::string line = "- ";
    for (const std::string* part : {&g.name, &kHostMark, &g.hostName, &kBar, &g.questFile, &kBar}) line += *part;
    if (g.guildOnly == "1") line += "Guild: " + g.hostGuild + " | ";
    if (!g.password.empty()) line += "Pass | ";
    line += g.speed;
    return line;
}

void GamesModel::onGameAnnounced(const GameAnnouncement& g) {
    auto& games = s_.games;
    // At kMaxGames lines, further announcements are dropped. A new line goes to the top, so the
    // selected index moves down one to stay on the same game.
    if (games.lines.size() >= kMaxGames) return;
    GameRecord r{g.name, g.hostAddress, g.number, g.password, g.guildOnly, g.questFile, true, g.hostGuild};
    std::size_t slot = AddGameRecord(games, r);
    games.lines.insert(games.lines.begin(), {GameListLine(g), slot});
    if (games.selectedLine) ++*games.selectedLine;
}

void GamesModel::onGamesCleared() { ReleaseListedGames(s_.games); }

bool GamesModel::guildOnlyAllowed() const { return !IsGuestGuild(s_.guildName); }

bool GamesModel::confirmNewGame(const std::string& name, const std::string& password, bool guildOnly,
                                const std::string& speed) {
    // An empty name queues a notice and changes nothing. Otherwise multiplayerActive is set, the
    // name and password are stored escaped, and the guild-only flag is '1' only when the player is
    // not a guest.
    if (name.empty()) {
        s_.notices.push_back({Popup::Hlpo, "You need to enter a name for your game."});
        return false;
    }
    auto& games = s_.games;
    session_.multiplayerActive = true;
    games.newGameName = EscapeLobbyText(name);
    games.newGamePassword = EscapeLobbyText(password);
    games.newGameGuildOnly = std::string(1, guildOnly && guildOnlyAllowed() ? '1' : '0');
    games.newGameSpeed = speed;
    return true;
}

void GamesModel::cancelNewGame() { session_.hostingGame = false; }

const GameRecord* GamesModel::selectedRecord() const {
    const auto& games = s_.games;
    // Null when selectedGame is past the table or its slot has been freed, for example by a
    // withdrawal.
    if (games.selectedGame >= games.gameTable.size() || !games.gameTable[games.selectedGame].inUse) return nullptr;
    return &games.gameTable[games.selectedGame];
}

JoinStep GamesModel::join() {
    auto& games = s_.games;
    if (!games.selectedLine || *games.selectedLine >= games.lines.size()) return JoinStep::Nothing;
    // hostingGame is cleared first, so a join never counts as hosting.
    session_.hostingGame = false;
    games.selectedGame = games.lines[*games.selectedLine].slot;
    const GameRecord* r = selectedRecord();
    if (!r) {
        s_.notices.push_back({Popup::Hlpop, kWrongQuestFile});
        return JoinStep::Nothing;
    }
    // A guild-only game hosted by a guest guild is open to everyone.
    if (r->guildOnly == "1" && !IsGuestGuild(r->hostGuild) && r->hostGuild != s_.guildName) {
        s_.notices.push_back({Popup::Hlpop, "You're not a member of the Guild which hosts this adventure."});
        return JoinStep::NotGuildMember;
    }
    if (!r->password.empty()) return JoinStep::AskPassword;
    return questStep();
}

bool GamesModel::passwordAccepted(const std::optional<std::string>& typed) {
    const GameRecord* r = selectedRecord();
    // The server announces the password as the host's client escaped it.
    bool accepted = r && typed && EscapeLobbyText(*typed) == r->password;
    session_.multiplayerActive = accepted;
    if (!accepted && typed) s_.notices.push_back({Popup::Hlpop, "Incorrect game password."});
    return accepted;
}

JoinStep GamesModel::questStep() const {
    const GameRecord* r = selectedRecord();
    if (!r) return JoinStep::Nothing;
    // Only the exact name main.qst, compared with case, counts as the main quest.
    return r->questFile == "main.qst" ? JoinStep::MainQuest : JoinStep::CustomQuest;
}

const std::string& GamesModel::questFileToChoose() const {
    // The empty static string keeps the returned reference valid when nothing is selected.
    static const std::string none;
    const GameRecord* r = selectedRecord();
    return r ? r->questFile : none;
}

bool GamesModel::questFileChosen(const std::string& chosen) {
    const GameRecord* r = selectedRecord();
    if (!r || chosen.empty() || chosen != r->questFile) {
        s_.notices.push_back({Popup::Hlpop, kWrongQuestFile});
        return false;
    }
    session_.multiplayerActive = true;
    return true;
}

void GamesModel::announceHostedGame(GameServerLink& link, const std::string& localAddress,
                                    const std::string& questFile, const std::string& guildName,
                                    const std::string& displayName) {
    const auto& g = s_.games;
    // The escaped fields stored by confirmNewGame are sent as they are. Keep-alives still wait for
    // the server's game-created reply.
    request::CreateGame(link, {g.newGameName, g.newGamePassword, localAddress, g.newGameGuildOnly, g.newGameSpeed,
                               questFile, guildName, displayName});
    updateKeepAlive(link);
}

void GamesModel::updateKeepAlive(GameServerLink& link) const {
    link.hosting = session_.multiplayerActive && session_.hostingGame;
}

void GamesModel::endHostedGame(GameServerLink& link) {
    // EndGame is sent only when both session flags are set, but keep-alives stop either way.
    if (session_.multiplayerActive && session_.hostingGame) request::EndGame(link);
    link.hosting = false;
}

}  // namespace tv::lobby
