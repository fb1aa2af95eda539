/*
 * Builds and drives the four lobby message popups from one class, switching on the popup kind. The
 * constructor sizes the screen for its kind and stacks two centred labels one pixel apart, so the
 * grey copy shows as a shadow under the orange one. dispt sets both texts, disables the lobby
 * screens that kind blocks and shows the popup. Command1_Click closes it and re-enables what that
 * kind returns to, so the two switches must be changed together.
 */
#include "lobby/screens/LobbyPopups.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "lobby/LobbyClient.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {

namespace {

using lobby::Popup;

// Hlpop and Hlpopb share 270 by 150, Hlpopa is 264 by 147, and any other kind, Hlpo included, is
// 265 by 148.
ui::Rect PopupRect(Popup kind) {
    switch (kind) {
        case Popup::Hlpop:
        case Popup::Hlpopb:
            return {0, 0, 270, 150};
        case Popup::Hlpopa:
            return {0, 0, 264, 147};
        default:
            return {0, 0, 265, 148};
    }
}

ui::Label& PopupLabel(ui::Screen& s, const char* name, ui::Point at, ui::Colour colour) {
    // Each label is 246 wide, and callers centre it with an offset of (rect.w - 246) / 2, for
    // example 12 in a 270-wide popup.
    auto& l = s.add<ui::Label>(name, ui::Rect{at.x, at.y, 246, 84}, ui::FontSpec{"Verdana", 11.25f, true});
    l.colour = colour;
    l.align = ui::Align::Centre;
    l.transparent = true;
    return l;
}

}  // namespace

// Any kind not named here maps to the hlpo id, so those kinds share the general popup's screen.
const char* LobbyPopupId(Popup kind) {
    switch (kind) {
        case Popup::Hlpop:
            return screen_ids::hlpop;
        case Popup::Hlpopa:
            return screen_ids::hlpopa;
        case Popup::Hlpopb:
            return screen_ids::hlpopb;
        default:
            return screen_ids::hlpo;
    }
}

LobbyMessagePopup::LobbyMessagePopup(Game& game, Popup kind, lobby::LobbyClient* client)
    : ui::Screen(LobbyPopupId(kind), PopupRect(kind)),
      Label1(PopupLabel(*this, "Label1", {(rect.w - 246) / 2 + 1, 22}, ui::Colour{64, 64, 64, 255})),
      Label2(PopupLabel(*this, "Label2", {(rect.w - 246) / 2, 21}, ui::Colour{255, 128, 0, 255})),
      Command1(AddMenuButton(*this, game.settings, "Command1", {(rect.w - 120) / 2, rect.h - 44, 120, 30}, "hlok")),
      game_(game),
      kind_(kind),
      client_(client) {
    centred = true;
    alwaysOnTop = true;
    // The background file follows the screen id, for example bg_hlpopa.bmp for the Hlpopa kind.
    background = MenuPicture(game.settings, std::string("bg_") + name() + ".bmp");
    shaped = ShapedMenus(game.settings);
    Command1.onClick = [this] { Command1_Click(); };
    closeButton = Command1.name();
}

void LobbyMessagePopup::dispt(const std::string& text) {
    Label1.text = text;
    Label2.text = text;
    Command1.showReleased();
    switch (kind_) {
        case Popup::Hlpopa:
            BringForward(game_, screen_ids::Form1);
            BringForward(game_, screen_ids::mppopa);
            SetScreenEnabled(game_, screen_ids::Form1, false);
            SetScreenEnabled(game_, screen_ids::mppopa, false);
            break;
        case Popup::Hlpopb:
            BringForward(game_, screen_ids::Form1);
            SetScreenEnabled(game_, screen_ids::Form1, false);
            BringForward(game_, screen_ids::Form2);
            SetScreenEnabled(game_, screen_ids::Form2, false);
            break;
        case Popup::Hlpop:
            SetScreenEnabled(game_, screen_ids::Form1, false);
            break;
        default:
            // The general popup blocks whichever form is current, but skips this step when that
            // form is the popup itself.
            if (game_.frontEnd.currentForm != name()) SetScreenEnabled(game_, game_.frontEnd.currentForm, false);
            break;
    }
    game_.navigator().screens().show(*this);
}

void LobbyMessagePopup::Command1_Click() {
    ui::Navigator& nav = game_.navigator();
    const std::string form = game_.frontEnd.currentForm;  // closing moves the focus
    nav.close(*this);
    switch (kind_) {
        case Popup::Hlpopa:
            // A failed login or connection: back to the login popup, logged out.
            nav.close(screen_ids::hlconnect);
            BringForward(game_, screen_ids::Form1);
            SetScreenEnabled(game_, screen_ids::Form1, false);
            // Only the Hlpopa kind acknowledges the login failure, and only when the popup was
            // opened with a client.
            if (client_) client_->acknowledgeLoginFailure();
            game_.sound().PlaySound("switch.wav");
            BringForward(game_, screen_ids::mppopa);
            nav.enable(screen_ids::mppopa);
            break;
        case Popup::Hlpopb:
            game_.sound().PlaySound("switch.wav");
            BringForward(game_, screen_ids::Form1);
            SetScreenEnabled(game_, screen_ids::Form1, false);
            BringForward(game_, screen_ids::Form2);
            nav.enable(screen_ids::Form2);
            break;
        case Popup::Hlpop:
            nav.close(screen_ids::hlconnect);
            game_.sound().PlaySound("switch.wav");
            nav.enable(screen_ids::Form1);
            break;
        default:
            // Re-enables the form that dispt disabled, using the name saved before close moved the
            // focus, and makes it current again.
            nav.enable(form);
            game_.frontEnd.currentForm = form;
            game_.sound().PlaySound("click.wav");
            break;
    }
}

}  // namespace tv
