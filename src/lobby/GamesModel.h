#pragma once
#include <cstdint>
#include <string>

#include "lobby/GameServerLink.h"
#include "lobby/LobbyConnection.h"
#include "lobby/LobbyHandler.h"
#include "lobby/LobbyState.h"
#include "multiplayer/SessionState.h"

namespace tv::lobby {

// The game table and games list: slots taken from the first free one;
// returns the slot used.
std::size_t AddGameRecord(GamesState& games, const GameRecord& record);
// Every list line whose slot holds the game number goes, and its slot is freed.
void RemoveGame(GamesState& games, std::int32_t number);
// Empties the list and frees every slot but the chosen game's (a join in progress still
// reads it), so a refreshed or new list reuses the table instead of growing it.
void ReleaseListedGames(GamesState& games);
// "- name | Host: host | quest | [Guild: guild | ][Pass | ]speed"
std::string GameListLine(const GameAnnouncement& game);

// What joining the selected game needs next.
enum class JoinStep {
    Nothing,         // no line selected
    NotGuildMember,  // an hlpop notice was queued
    AskPassword,     // show gpass, then call passwordAccepted
    MainQuest,       // show the main-quest character screen
    CustomQuest,     // open the file dialog for questFileToChoose()
};

// The games view, the new-game popup and joining; the hosted game's
// announcement, keep-alive and withdrawal through the in-game socket.
class GamesModel {
public:
    GamesModel(LobbyState& state, SessionState& session) : s_(state), session_(session) {}

    void onGameAnnounced(const GameAnnouncement& game);
    void onGamesCleared();
    void onGameWithdrawn(std::int32_t number) { RemoveGame(s_.games, number); }
    void selectLine(std::optional<std::size_t> index) { s_.games.selectedLine = index; }

    // Create button: hostingGame is set.
    void startCreating() { session_.hostingGame = true; }
    // Whether the guild-only list may be used (not for guests).
    bool guildOnlyAllowed() const;
    // New-game OK: false (with an hlpo notice) for an empty name.
    bool confirmNewGame(const std::string& name, const std::string& password, bool guildOnly,
                        const std::string& speed);
    void cancelNewGame();

    // Join button: the first step; selectedGame is set when it passes.
    JoinStep join();
    // After gpass: true when the typed password is right; a wrong one gives
    // an hlpop notice, a cancel (nullopt) gives none.
    bool passwordAccepted(const std::optional<std::string>& typed);
    // After the password: main or custom quest.
    JoinStep questStep() const;
    const std::string& questFileToChoose() const;
    // The chosen file for a custom-quest game: false (with an hlpop notice)
    // unless its name is the game's quest file.
    bool questFileChosen(const std::string& chosenFileName);
    const GameRecord* selectedRecord() const;

    // The game loader's announcement of a hosted game (in-game socket).
    void announceHostedGame(GameServerLink& link, const std::string& localAddress, const std::string& questFile,
                            const std::string& guildName, const std::string& displayName);
    // Keep-alives run only while multiplayerActive and hostingGame.
    void updateKeepAlive(GameServerLink& link) const;
    // Game over, leaving through the menu, the export screen.
    void endHostedGame(GameServerLink& link);

private:
    LobbyState& s_;
    SessionState& session_;
};

}  // namespace tv::lobby
