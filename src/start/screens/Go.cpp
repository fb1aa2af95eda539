/*
 * Implements the game-over screen. Loading it closes the game screen, leaves the co-op session as
 * killed and stops the music. OK clears the music, closes the screen and resets to the title.
 */
#include "start/screens/Go.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "multiplayer/CoopSession.h"
#include "start/screens/MenuPictures.h"
#include "start/screens/StartScreens.h"
#include "ui/Navigator.h"

namespace tv {

Go::Go(Game& game)
    : ui::Screen(screen_ids::go, {0, 0, 647, 482}),
      Command1(AddMenuButton(*this, game.settings, "Command1", {265, 415, 150, 60}, "ok")),
      game_(game) {
    backColour = ui::colours::black;
    background = MenuPicture(game.settings, "bg_go.bmp");
    Command1.onClick = [this] { Command1_Click(); };
    closeButton = Command1.name();
}

void Go::onLoad() {
    game_.navigator().close(screen_ids::Form3);
    LeaveCoopGame(game_, session_msg::Killed{});
    game_.sound().StopMusic();
    // Shows OK unpressed in case it still shows its pressed picture.
    Command1.showReleased();
}

void Go::Command1_Click() {
    SoundService& sound = game_.sound();
    sound.PlaySound("click.wav");
    sound.StopMusic();
    // Besides stopping playback, the stored music path is emptied before the reset.
    sound.musicPath.clear();
    game_.navigator().close(*this);
    game_.navigator().resetToTitle();
}

}  // namespace tv
