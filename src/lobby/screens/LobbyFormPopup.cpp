/*
 * Builds the frame the lobby's form popups share: OK and Cancel buttons at the layout's points, a
 * centred background picture, and both clicks routed to virtual handlers. Loading makes the popup
 * the current form and disables the screen it was opened over. Cancel plays the switch sound and
 * closes back to that parent, and a subclass's OK handler can close the same way through
 * closeToParent.
 */
#include "lobby/screens/LobbyFormPopup.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

namespace {
constexpr int kButtonW = 120, kButtonH = 30;
}

LobbyFormPopup::LobbyFormPopup(Game& game, lobby::LobbyClient& client, const Layout& layout)
    : ui::Screen(layout.id, layout.rect),
      Command1(AddMenuButton(*this, game.settings, "Command1", {layout.ok.x, layout.ok.y, kButtonW, kButtonH}, "hlok")),
      Image2(AddMenuButton(*this, game.settings, "Image2", {layout.cancel.x, layout.cancel.y, kButtonW, kButtonH},
                           "cancel")),
      game_(game),
      client_(client),
      parent_(layout.parent) {
    centred = true;
    background = MenuPicture(game.settings, layout.background);
    Command1.onClick = [this] { Command1_Click(); };
    Image2.onClick = [this] { Image2_Click(); };
    closeButton = Image2.name();
}

void LobbyFormPopup::onLoad() {
    shaped = ShapedMenus(game_.settings);
    game_.frontEnd.currentForm = name();
    Command1.showReleased();
    Image2.showReleased();
    // The parent stays disabled while the popup is up, until closeBackTo gives it the focus again.
    SetScreenEnabled(game_, parent_, false);
}

void LobbyFormPopup::onGotFocus() { game_.frontEnd.currentForm = name(); }

void LobbyFormPopup::Image2_Click() {
    playSwitch();
    closeToParent();
}

void LobbyFormPopup::closeToParent() {
    game_.navigator().closeBackTo(*this, parent_);
}

void LobbyFormPopup::playSwitch() { game_.sound().PlaySound("switch.wav"); }

}  // namespace tv
