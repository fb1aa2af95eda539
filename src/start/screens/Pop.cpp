/*
 * Implements the message popup and the dispt service that fills it. dispt disables the screen
 * named by currentForm, opens or reuses the popup and sets its text. OK then closes back to that
 * screen. When exitAfterMessage is set, OK instead restores the desktop display and ends the
 * program.
 */
#include "start/screens/Pop.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "start/screens/MenuPictures.h"
#include "start/screens/StartScreens.h"
#include "start/screens/SystemServices.h"
#include "ui/MessageBox.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {

namespace {

// Both message labels share this centred, wrapped, transparent bold style so that the two copies
// line up exactly.
ui::Label& messageLabel(ui::Screen& s, const char* name, ui::Rect r, ui::Colour c) {
    auto& l = s.add<ui::Label>(name, r, ui::FontSpec{"Verdana", 11.25f, true});
    l.colour = c;
    l.align = ui::Align::Centre;
    l.wordWrap = true;
    l.transparent = true;
    return l;
}

}  // namespace

// Label2 sits one pixel right of and below Label1, so the grey copy shows as a shadow behind the
// black text.
Pop::Pop(Game& game)
    : ui::Screen(screen_ids::pop, {0, 0, 270, 150}),
      Label1(messageLabel(*this, "Label1", {12, 20, 246, 86}, ui::colours::grey)),
      Label2(messageLabel(*this, "Label2", {13, 21, 246, 86}, ui::colours::black)),
      Command1(AddMenuButton(*this, game.settings, "Command1", {77, 103, 120, 30}, "os")),
      game_(game) {
    centred = true;
    backColour = ui::colours::white;
    background = MenuPicture(game.settings, "bg_pop.bmp");
    Command1.onClick = [this] { Command1_Click(); };
    closeButton = Command1.name();
}

void Pop::Command1_Click() {
    if (game_.frontEnd.exitAfterMessage) {
        SystemServices& system = game_.system();
        // Restores the desktop size that Frb recorded before it switched the display.
        system.SetDisplayMode(game_.settings.desktopWidth, game_.settings.desktopHeight);
        system.UnlockSystemKeys();
        system.EndProgram();
        return;
    }
    // The form gets the focus back (a character-creation preview paused for the
    // message resumes itself then).
    game_.navigator().closeBackTo(*this, game_.frontEnd.currentForm);
    game_.sound().PlaySound("click.wav");  // after the popup has closed
}

void PopupMessages::dispt(const std::string& message) {
    ui::Navigator& nav = game_.navigator();
    if (!nav.isRegistered(screen_ids::pop)) {
        ui::ShowMessageBox(nav.screens(), "Thornvale", message);
        return;
    }
    // The popup disables the screen it reports on, never itself.
    const std::string& form = game_.frontEnd.currentForm;
    // When currentForm names no screen the navigator finds, find gives null and nothing is
    // disabled.
    if (ui::Screen* current = form != screen_ids::pop ? nav.find(form) : nullptr)
        nav.screens().setEnabled(*current, false);
    Pop* pop = nav.open<Pop>(screen_ids::pop);
    if (!pop) return;
    pop->shaped = ShapedMenus(game_.settings);
    // An already open popup is reused, so the button state and text are reset for every message.
    // Both labels get the text because they overlay each other.
    pop->Command1.showReleased();
    pop->Label1.text = message;
    pop->Label2.text = message;
}

}  // namespace tv
