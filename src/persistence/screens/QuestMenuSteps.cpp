/*
 * Holds the steps the main and custom quest screens share: hiding the title, choosing a save,
 * closing the menu, giving up a co-op set-up and resuming a save. The co-op flags in game.session
 * decide where closing leads.
 */
#include "persistence/screens/QuestMenuSteps.h"

#include <utility>

#include "app/Game.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "engine/MusicPlayers.h"
#include "persistence/GameSaving.h"
#include "quest/screens/GameNodes.h"
#include "start/screens/StartScreens.h"
#include "ui/FileDialog.h"
#include "ui/Navigator.h"

namespace tv {

void LeaveTitle(Game& game, ui::Screen& questScreen) {
    ui::Navigator& nav = game.navigator();
    if (ui::Screen* title = nav.find(screen_ids::strt)) title->visible = false;
    nav.close(questScreen);
}

// Cancelled choices are filtered here, so the callback sees only a chosen file.
void ChooseSave(Game& game, std::function<void(const ui::FileChoice&)> chosen) {
    ui::FileDialogRequest request;
    request.title = "Open Thornvale Save";
    request.filter = "Thornvale Save (*.tvs)|*.tvs";
    request.folder = SavesFolder(game.settings.dataFolder);
    game.dialogs().show(request, [chosen = std::move(chosen)](const ui::FileChoice& choice) {
        if (!choice.cancelled()) chosen(choice);
    });
}

void CloseQuestMenu(Game& game, ui::Screen& questScreen) {
    ui::Navigator& nav = game.navigator();
    SessionState& session = game.session;
    // Outside co-op, Close always goes back to the title.
    if (!session.multiplayerActive) {
        nav.closeBackTo(questScreen, screen_ids::strt);
        return;
    }
    // A host with the quest choice still open goes back to it, and co-op stays active.
    if (session.hostingGame && nav.find(screen_ids::mphostpopa)) {
        nav.closeBackTo(questScreen, screen_ids::mphostpopa);
        return;
    }
    // Otherwise co-op is given up: the screens close back to Form1, which is enabled again.
    session.multiplayerActive = false;
    nav.closeBackTo(questScreen, screen_ids::Form1);
    nav.enable(screen_ids::Form1);
}

// The flag drops first. The quest choice is closed by id, whether or not it is open, and the
// notice is queued for the lobby.
void AbandonCoopQuestSetUp(Game& game, ui::Screen& questScreen) {
    ui::Navigator& nav = game.navigator();
    game.session.multiplayerActive = false;
    nav.close(screen_ids::mphostpopa);
    nav.closeBackTo(questScreen, screen_ids::Form1);
    game.lobby.notices.push_back({lobby::Popup::Hlpop, "Error loading Quest."});
}

// The title hides and the quest screen closes before StartChosenGame runs the saved node.
void ResumeSavedGame(Game& game, ui::Screen& questScreen, const NodeStart& resume) {
    LeaveTitle(game, questScreen);
    StartChosenGame(game, resume);
}

}  // namespace tv
