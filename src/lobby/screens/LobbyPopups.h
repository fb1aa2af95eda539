#pragma once
#include <string>

#include "lobby/LobbyState.h"
#include "ui/Label.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;
namespace lobby {
class LobbyClient;
}

// The lobby's message popups `hlpo`, `hlpop`, `hlpopa` and `hlpopb`: one text twice (a
// dark grey copy under an orange one) and an OK button. They differ in the screens they
// block while they show and in what OK gives back.
class LobbyMessagePopup : public ui::Screen {
public:
    LobbyMessagePopup(Game& game, lobby::Popup kind, lobby::LobbyClient* client);

    // `dispt`: shows the text and blocks the screens this popup blocks.
    void dispt(const std::string& text);
    void Command1_Click();

    ui::Label& Label1;
    ui::Label& Label2;
    ui::PictureButton& Command1;

private:
    Game& game_;
    lobby::Popup kind_;
    lobby::LobbyClient* client_;
};

// The id of a lobby popup kind (hlpo for the general one's stand-ins).
const char* LobbyPopupId(lobby::Popup kind);

}  // namespace tv
