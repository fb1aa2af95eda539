/*
 * The main quest screen offers the same three actions as the custom quest screen, with a simpler
 * flow. onLoad always replaces quest_ with the header read from the data folder. There is no read
 * check, so new game and load use quest_ directly. Unlike the custom screen, it never switches the
 * sound folder before handing over to the game.
 */
#include "persistence/screens/Mnc.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "persistence/GameSaving.h"
#include "persistence/MainQuestMenu.h"
#include "persistence/screens/GameStateReset.h"
#include "persistence/screens/QuestMenuSteps.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

Mnc::Mnc(Game& game)
    : ui::Screen(screen_ids::mnc, {0, 0, 239, 283}),
      Command1(AddMenuButton(*this, game.settings, "Command1", {46, 36, 150, 60}, "nw")),
      Command2(AddMenuButton(*this, game.settings, "Command2", {46, 116, 150, 60}, "ld")),
      Command3(AddMenuButton(*this, game.settings, "Command3", {46, 196, 150, 60}, "cl")),
      game_(game) {
    centred = true;
    background = MenuPicture(game.settings, "bg_mnc.bmp");
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    closeButton = Command3.name();
}

void Mnc::onLoad() {
    shaped = ShapedMenus(game_.settings);
    game_.frontEnd.currentForm = name();
    for (ui::PictureButton* b : {&Command1, &Command2, &Command3}) b->showReleased();
    // The header is read again at each load. ResetGame is passed as the reset callback, as on the
    // custom screen.
    quest_ = OpenMainQuest(game_.settings.dataFolder, game_.character, [this] { ResetGame(game_); });
}

void Mnc::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Mnc::Command1_Click() {
    game_.sound().PlaySound("click.wav");
    // No error is caught here: StartNewGame's result goes straight to character creation.
    NodeStart start = StartNewGame(quest_, game_.character, game_.quest);
    LeaveTitle(game_, *this);
    game_.navigator().open(screen_ids::cc, start);
}

void Mnc::Command2_Click() {
    game_.sound().PlaySound("click.wav");
    ChooseSave(game_, [this](const ui::FileChoice& choice) { saveChosen(choice); });
}

void Mnc::saveChosen(const ui::FileChoice& choice) {
    // A failed or refused load shows its message, and the screen stays open.
    LoadOutcome loaded = LoadGame(choice.path, quest_, game_.character, game_.quest);
    if (loaded.status != LoadOutcome::Status::Loaded) {
        game_.dispt(loaded.message);
        return;
    }
    ResumeSavedGame(game_, *this, loaded.resume);
}

void Mnc::Command3_Click() {
    game_.sound().PlaySound("click.wav");
    CloseQuestMenu(game_, *this);
}

}  // namespace tv
