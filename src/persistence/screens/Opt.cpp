/*
 * The options screen keeps eight toggle pictures bound to settings.options through TOGGLE_OPTION.
 * A click flips the option in memory and redraws its picture. onLoad reads the file again first,
 * so the pictures show what is on disk. OK saves the options and closes back to the title.
 * Controls disables this screen and opens cntrl over it.
 */
#include "persistence/screens/Opt.h"

#include <string>

#include "app/Game.h"
#include "engine/SoundService.h"
#include "quest/screens/GameScreenIds.h"
#include "start/ConfigFiles.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {

namespace {

// Where each toggle picture stands; picture 3 (the unlabelled option 4) is hidden.
constexpr std::array<ui::Rect, Opt::TOGGLES> kToggleRects = {{
    {224, 79, 100, 30},   // 0 Multitexturing
    {224, 108, 100, 30},  // 1 Zbuffer
    {224, 137, 100, 30},  // 2 Backculling
    {86, 174, 100, 30},   // 3 hidden
    {224, 50, 100, 30},   // 4 Hardware 3D
    {224, 195, 100, 30},  // 5 Game Music
    {224, 167, 100, 30},  // 6 Story Music
    {224, 225, 100, 30},  // 7 Shaped Menus
}};
// An index into both kToggleRects and TOGGLE_OPTION.
constexpr int HIDDEN_TOGGLE = 3;

}  // namespace

Opt::Opt(Game& game)
    : ui::Screen(screen_ids::opt, {0, 0, 401, 300}),
      Image6(AddMenuButton(*this, game.settings, "Image6", {95, 258, 90, 23}, "ot")),
      Image2(AddMenuButton(*this, game.settings, "Image2", {230, 258, 90, 23}, "cn")),
      game_(game) {
    centred = true;
    shaped = true;  // white is its transparent colour whatever option 8 says
    background = MenuPicture(game.settings, "opt.bmp");
    // Each picture is named "Image1(k)", and its lambda captures k by value. For example, picture
    // 5 always flips OPT_GAME_MUSIC.
    for (int k = 0; k < TOGGLES; ++k) {
        Image1[k] = &add<ui::PictureBox>("Image1(" + std::to_string(k) + ")", kToggleRects[k]);
        Image1[k]->onClick = [this, k] { Image1_Click(k); };
    }
    Image1[HIDDEN_TOGGLE]->visible = false;
    Image6.onClick = [this] { Image6_Click(); };
    Image2.onClick = [this] { Image2_Click(); };
    closeButton = Image6.name();  // OK, the only way out: the toggles already took effect
}

void Opt::onLoad() {
    game_.frontEnd.currentForm = name();
    Image6.showReleased();
    Image2.showReleased();
    // Any toggles changed but not saved in an earlier visit are dropped here.
    game_.settings.options = RereadOptions(game_.settings);
    for (int k = 0; k < TOGGLES; ++k) showToggle(k);
}

void Opt::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Opt::showToggle(int index) {
    // tr1.bmp shows an option that is on, tr2.bmp one that is off.
    bool on = game_.settings.options[TOGGLE_OPTION[index]];
    Image1[index]->picture = MenuPicture(game_.settings, on ? "tr1.bmp" : "tr2.bmp");
}

void Opt::Image1_Click(int index) {
    game_.sound().PlaySound("switch.wav");
    // A reference into the settings, so the change takes effect at once. Nothing is written until
    // OK.
    bool& on = game_.settings.options[TOGGLE_OPTION[index]];
    on = !on;
    showToggle(index);
}

void Opt::Image2_Click() {
    game_.sound().PlaySound("click.wav");
    // Disabled so it takes no clicks while the controls screen is open over it.
    game_.navigator().screens().setEnabled(*this, false);
    game_.navigator().open(screen_ids::cntrl);
}

void Opt::Image6_Click() {
    game_.sound().PlaySound("click.wav");
    // The options are saved before closing. Any problem is kept and shown only after the screens
    // have closed back to the title.
    std::string problem = SaveOptions(game_.settings);
    game_.navigator().closeBackTo(*this, screen_ids::strt);
    if (!problem.empty()) game_.dispt(problem);
}

}  // namespace tv
