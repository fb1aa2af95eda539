/*
 * The quest-complete screen. Its OK hands off to the character export chooser, whose callback
 * stops the game music, returns to the title and then shows any write problem.
 */
#include "dialog/screens/Frw.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "persistence/screens/Mnu.h"
#include "quest/screens/GameScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

Frw::Frw(Game& game)
    : ui::Screen(screen_ids::frw, {0, 0, 640, 481}),
      Command1(AddMenuButton(*this, game.settings, "Command1", {256, 413, 150, 60}, "ok")),
      game_(game) {
    backColour = ui::colours::black;
    background = MenuPicture(game.settings, "bg_frw.bmp");
    Command1.onClick = [this] { Command1_Click(); };
}

void Frw::onLoad() { Command1.showReleased(); }

void Frw::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Frw::Command1_Click() {
    Game& game = game_;
    // Everything after the export runs in this callback; an empty problem means nothing is
    // reported.
    ChooseCharacterExport(game, [&game](const std::string& problem) {
        game.sound().StopMusic();
        // Clearing musicPath as well makes IsMusicPlaying answer false from now on.
        game.sound().musicPath.clear();
        game.navigator().resetToTitle();
        // After the reset, which closes every popup: a file that could not be written is told.
        if (!problem.empty()) game.dispt(problem);
    });
}

}  // namespace tv
