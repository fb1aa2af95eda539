/*
 * Runs the introductory video screen. Loading starts the video and swaps the title music for the
 * video's own soundtrack, and each tick advances the player. OK or unloading stops both; OK also
 * restarts the title music and returns to the title.
 */
#include "start/screens/Cr.h"

#include "app/Game.h"
#include "common/Paths.h"
#include "engine/MusicPlayers.h"
#include "engine/SoundService.h"
#include "start/screens/MenuPictures.h"
#include "start/screens/StartScreens.h"
#include "ui/Navigator.h"

namespace tv {

// Placed 1130 twips from the left and -180 from the top: 75 and -12 pixels at 15 twips a pixel.
Cr::Cr(Game& game)
    : ui::Screen(screen_ids::cr, {75, -12, 500, 500}),
      mp1view(add<ui::MediaView>("mp1", ui::Rect{95, 131, 239, 179})),
      Image1(AddMenuButton(*this, game.settings, "Image1", {181, 417, 150, 60}, "ok")),
      game_(game),
      mp1_(game.media().create()) {
    backColour = ui::colours::black;
    background = MenuPicture(game.settings, "bg_cr.bmp");
    // The view draws from the player owned by mp1_, which lives as long as the screen does.
    mp1view.player = mp1_.get();
    Image1.onClick = [this] { Image1_Click(); };
    closeButton = Image1.name();
}

void Cr::onLoad() {
    shaped = ShapedMenus(game_.settings);
    // The video and soundtrack paths are built from dataFolder again every time the screen loads.
    mp1_->open(JoinPath(game_.settings.dataFolder, "video/c.avi"));
    mp1_->play();
    MusicPlayers& music = game_.music();
    music.title().stop();
    music.video().open(JoinPath(game_.settings.dataFolder, "snd/e.mp3"));
    music.video().play();
}

// Stops both players, so no video or sound outlives the screen, whichever way it is closed.
void Cr::onUnload() {
    mp1_->stop();
    game_.music().video().stop();
}

// Video frames advance only when the screen's tick forwards the current time.
void Cr::onTick(std::uint32_t nowMs) { mp1_->update(nowMs); }

void Cr::Image1_Click() {
    game_.sound().PlaySound("click.wav");
    MusicPlayers& music = game_.music();
    // The soundtrack is stopped and the title music resumed before the screen closes, so the title
    // comes back with its music already playing.
    music.video().stop();
    music.title().play();
    game_.navigator().closeBackTo(*this, screen_ids::strt);
}

}  // namespace tv
