/*
 * Runs the joiner's side of entering a listed game. JoinListedGame selects the line and asks the
 * games model what comes next. That step opens the password popup or goes straight to
 * ContinueJoin. ContinueJoin takes the main quest or asks for the quest file the game needs. Both
 * paths end in HandOverToGameLoader, which disables the lobby and opens the quest screen. Each
 * step runs inside Guarded, so an exception becomes a queued lobby notice instead of leaving the
 * call.
 */
#include "lobby/screens/GameJoin.h"

#include <exception>

#include "app/Game.h"
#include "lobby/LobbyClient.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "ui/FileDialog.h"
#include "ui/Navigator.h"

namespace tv {

namespace {

constexpr const char* kWrongQuestFile = "You need choose the proper Quest File for this game.";

// Every error while joining is reported the one way the lobby knows.
template <class Step>
void Guarded(lobby::LobbyClient& client, Step step) {
    // Only std::exception is caught; the notice is pushed onto the client's notices rather than
    // shown here.
    try {
        step();
    } catch (const std::exception&) {
        client.state().notices.push_back({lobby::Popup::Hlpop, kWrongQuestFile});
    }
}

void ChooseQuestFile(Game& game, lobby::LobbyClient& client) {
    const std::string& quest = client.games().questFileToChoose();
    ui::FileDialogRequest request;
    request.title = "Open Custom Quest";
    // The pattern is the one name the games model asks for, e.g. "dark.qst" gives "Thornvale Quest
    // File (dark.qst)|dark.qst", so only that file is offered.
    request.filter = "Thornvale Quest File (" + quest + ")|" + quest;
    // The callback holds game and client by reference, so both must outlive the dialog; it has its
    // own Guarded because it may run after ContinueJoin's has returned.
    game.dialogs().show(request, [&game, &client](const ui::FileChoice& choice) {
        Guarded(client, [&] {
            // A cancelled dialog gives an empty name, which is not the game's file either.
            if (!client.games().questFileChosen(choice.fileName)) return;
            // Only the bare file name is kept on the character; the full path goes to the loader
            // screen.
            game.character.questFile = choice.fileName;
            HandOverToGameLoader(game, choice.path);
        });
    });
}

}  // namespace

void JoinListedGame(Game& game, lobby::LobbyClient& client, std::size_t listIndex) {
    Guarded(client, [&] {
        client.games().selectLine(listIndex);
        // Nothing and NotGuildMember leave the lobby as it is.
        switch (client.games().join()) {
            case lobby::JoinStep::AskPassword:
                // The client is passed because gpass is registered to need it; gpass calls
                // ContinueJoin once the password is accepted.
                game.navigator().open(screen_ids::gpass, &client);
                break;
            case lobby::JoinStep::MainQuest:
            case lobby::JoinStep::CustomQuest:
                // ContinueJoin asks questStep() again rather than reusing this result.
                ContinueJoin(game, client);
                break;
            case lobby::JoinStep::Nothing:
            case lobby::JoinStep::NotGuildMember:
                break;
        }
    });
}

void ContinueJoin(Game& game, lobby::LobbyClient& client) {
    Guarded(client, [&] {
        switch (client.games().questStep()) {
            case lobby::JoinStep::MainQuest:
                game.session.multiplayerActive = true;
                game.character.questFile = "main.qst";
                HandOverToGameLoader(game, "");
                break;
            case lobby::JoinStep::CustomQuest:
                ChooseQuestFile(game, client);
                break;
            default:
                break;
        }
    });
}

void HandOverToGameLoader(Game& game, const std::string& customQuestPath) {
    game.session.multiplayerActive = true;
    // The lobby stays disabled under the quest screens that follow.
    SetScreenEnabled(game, screen_ids::Form1, false);
    // An empty path picks the main-quest screen; any other path is handed to the custom-quest
    // screen as its argument.
    if (customQuestPath.empty()) {
        game.navigator().open(screen_ids::mnc);
    } else {
        game.navigator().open(screen_ids::cust, customQuestPath);
    }
}

}  // namespace tv
