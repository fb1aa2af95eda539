/*
 * The in-game menu finds the running level through level() for each action. Resume closes the menu
 * and resumes the level. Save writes the character, quest and level engine to the chosen file.
 * Export uses ChooseCharacterExport, which the quest-complete screen shares. Exit leaves any co-op
 * game, stops the music through LeaveGame and resets the navigator to the title.
 */
#include "persistence/screens/Mnu.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "multiplayer/CoopSession.h"
#include "persistence/CharacterFile.h"
#include "persistence/GameSaving.h"
#include "quest/screens/GameLevelScreen.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

// The click is played here, so callers do not play one. A cancelled dialog calls done with an
// empty problem, the same as a successful export.
void ChooseCharacterExport(Game& game, std::function<void(const std::string& problem)> done) {
    game.sound().PlaySound("click.wav");
    ui::FileDialogRequest request;
    request.save = true;
    request.title = "Export Thornvale Character";
    request.filter = "Thornvale Chracter (*.chr)|*.chr";
    // The game folder, or the user's data folder when an installed game folder is read-only.
    request.folder = game.settings.userFolders.data;
    // The callback captures game rather than a screen, so it does not depend on the caller still
    // being open.
    game.dialogs().show(request, [&game, done = std::move(done)](const ui::FileChoice& choice) {
        std::string problem;
        if (!choice.cancelled()) problem = ExportCharacter(choice.path, game.character).message;
        done(problem);
    });
}

Mnu::Mnu(Game& game)
    : ui::Screen(screen_ids::mnu, {0, 0, 318, 322}),
      Command1(AddMenuButton(*this, game.settings, "Command1", {88, 26, 150, 60}, "rs")),
      Command3(AddMenuButton(*this, game.settings, "Command3", {87, 99, 150, 60}, "sv")),
      Command4(AddMenuButton(*this, game.settings, "Command4", {87, 172, 150, 60}, "ch")),
      Command2(AddMenuButton(*this, game.settings, "Command2", {87, 245, 150, 60}, "e2")),
      game_(game) {
    centred = true;
    background = MenuPicture(game.settings, "bg_mnu.bmp");
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    closeButton = Command1.name();  // Resume
}

// Unlike the quest screens, currentForm is set only when the menu gets focus, not on load.
void Mnu::onLoad() {
    shaped = ShapedMenus(game_.settings);
    for (ui::PictureButton* b : {&Command1, &Command2, &Command3, &Command4}) b->showReleased();
}

void Mnu::onGotFocus() { game_.frontEnd.currentForm = name(); }

// Returns the Form3 screen if it is open and is a GameLevelScreen, and null otherwise. Every
// caller checks for null.
GameLevelScreen* Mnu::level() const {
    return dynamic_cast<GameLevelScreen*>(game_.navigator().find(screen_ids::Form3));
}

// The menu closes first, then the level, if any, resumes.
void Mnu::Command1_Click() {
    game_.sound().PlaySound("click.wav");
    game_.navigator().close(*this);
    if (GameLevelScreen* l = level()) l->resumeFromScreen();
}

void Mnu::Command3_Click() {
    game_.sound().PlaySound("click.wav");
    ui::FileDialogRequest request;
    request.save = true;
    request.title = "Thornvale Save";
    request.filter = "Thornvale Save (*.tvs)|*.tvs";
    request.folder = SavesFolder(game_.settings.dataFolder);
    // Cancelled answers reach saveChosen too, so it checks for them itself.
    game_.dialogs().show(request, [this](const ui::FileChoice& choice) { saveChosen(choice); });
}

void Mnu::saveChosen(const ui::FileChoice& choice) {
    GameLevelScreen* l = level();
    // With no level open, nothing is saved and nothing is said.
    if (choice.cancelled() || !l) return;
    SaveOutcome saved = SaveGame(choice.path, game_.character, game_.quest, l->engine());
    // Only a failure is reported. The menu stays open either way.
    if (!saved.saved) game_.dispt(saved.message);
}

void Mnu::Command4_Click() {
    // The callback holds the Game reference, not this, so the menu need not outlive the dialog.
    Game& game = game_;
    ChooseCharacterExport(game, [&game](const std::string& problem) {
        if (!problem.empty()) game.dispt(problem);
    });
}

void Mnu::Command2_Click() {
    game_.sound().PlaySound("click.wav");
    // The co-op game is left before anything else, whether or not a level is open.
    LeaveCoopGame(game_, session_msg::LeftGame{});
    SoundService& sound = game_.sound();
    ui::Navigator& nav = game_.navigator();
    GameLevelScreen* l = level();
    // Without a level there is no engine to wind down, so the title comes back at once.
    if (!l) {
        nav.resetToTitle();
        return;
    }
    // LeaveGame gets two steps, the music stop and the reset to the title. They capture the sound
    // service and navigator, not this.
    LeaveGame(
        l->engine(),
        [&sound] {
            sound.StopMusic();
            sound.musicPath.clear();
        },
        [&nav] { nav.resetToTitle(); });
}

}  // namespace tv
