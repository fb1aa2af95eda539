/*
 * Runs the update screen. On load it disables the title under it, starts the logo animation from
 * the game folder if that file loads, and marks the lobby's update as pending. Timer2 then shows
 * the outdated notice once, and Timer1 moves the logo once after its interval. Cancel clears the
 * pending mark, cancels the client's update and returns to the title.
 */
#include "lobby/screens/Dlpa.h"

#include "app/Game.h"
#include "common/Paths.h"
#include "engine/SoundService.h"
#include "lobby/LobbyClient.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "platform/Clock.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {

Dlpa::Dlpa(Game& game, lobby::LobbyClient& client, std::unique_ptr<AnimatedPictureLoader> pictures)
    : ui::Screen(screen_ids::dlpa, {0, 0, 323, 245}),
      anigif(add<AnimatedGifView>("anigif", ui::Rect{25, 23, 107, 83})),
      Image2(AddMenuButton(*this, game.settings, "Image2", {106, 193, 120, 30}, "cancel")),
      Timer2(addTimer("Timer2", 100, true)),
      Timer1(addTimer("Timer1", 3000, true)),
      game_(game),
      client_(client),
      pictures_(std::move(pictures)) {
    centred = true;
    background = MenuPicture(game.settings, "bg_dlpa.bmp");
    shaped = ShapedMenus(game.settings);
    anigif.visible = false;
    Image2.onClick = [this] { Image2_Click(); };
    closeButton = Image2.name();
    Timer2.onTimer = [this] {
        // Switching itself off makes the notice appear only once per load.
        Timer2.setEnabled(false);
        game_.frontEnd.currentForm = name();
        ShowLobbyNotice(game_, nullptr, {lobby::Popup::Hlpo, kOutdatedText});
        SetScreenEnabled(game_, game_.navigator().title(), false);
    };
    Timer1.onTimer = [this] {
        Timer1.setEnabled(false);
        anigif.rect = {100, 100, 107, 83};
    };
}

void Dlpa::onLoad() {
    SetScreenEnabled(game_, game_.navigator().title(), false);
    game_.frontEnd.currentForm = name();
    // Without a loader or a loadable file the logo stays hidden and the rest of the screen works
    // as usual.
    if (pictures_ && anigif.open(*pictures_, JoinPath(game_.settings.folders.gameFolder, "3d/tv.gif"))) {
        anigif.visible = true;
        anigif.play(game_.clock().nowMs());
    }
    game_.lobby.updatePending = true;
}

void Dlpa::onTick(std::uint32_t nowMs) { anigif.tick(nowMs); }

void Dlpa::Image2_Click() {
    game_.lobby.updatePending = false;
    game_.sound().PlaySound("click.wav");
    client_.cancelUpdate();
    ui::Navigator& nav = game_.navigator();
    // Closes this screen, the lobby shell and its popup, so the title is the one left in front.
    nav.close(*this);
    nav.close(screen_ids::Form1);
    nav.close(screen_ids::mppopa);
    BringForward(game_, nav.title());
    // The title was disabled on load; this enables it again.
    nav.enable(nav.title());
    game_.frontEnd.currentForm = nav.title();
}

}  // namespace tv
