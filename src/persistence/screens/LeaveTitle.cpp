/*
 * Hides the title screen if it is open, without closing it, and closes the quest screen.
 */
#include "persistence/screens/LeaveTitle.h"

#include "app/Game.h"
#include "start/screens/StartScreens.h"
#include "ui/Navigator.h"

namespace tv {

void LeaveTitle(Game& game, ui::Screen& questScreen) {
    ui::Navigator& nav = game.navigator();
    if (ui::Screen* title = nav.find(screen_ids::strt)) title->visible = false;
    nav.close(questScreen);
}

}  // namespace tv
