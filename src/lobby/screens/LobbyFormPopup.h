#pragma once
#include <string>

#include "ui/PictureButton.h"
#include "ui/Screen.h"

namespace tv {

struct Game;
namespace lobby {
class LobbyClient;
}

// A small lobby popup with text boxes, OK (`Command1`) and Cancel (`Image2`): it
// disables the screen it was opened over and hands the focus back to it when it closes.
class LobbyFormPopup : public ui::Screen {
public:
    ui::PictureButton& Command1;  // OK
    ui::PictureButton& Image2;    // Cancel

    void onLoad() override;
    void onGotFocus() override;
    virtual void Command1_Click() = 0;
    virtual void Image2_Click();

protected:
    struct Layout {
        const char* id;
        ui::Rect rect;
        const char* background;  // in the interface folder
        ui::Point ok, cancel;
        std::string parent;      // the screen it opens over
    };
    LobbyFormPopup(Game& game, lobby::LobbyClient& client, const Layout& layout);
    // Closes the popup and gives its parent the focus back.
    void closeToParent();
    void playSwitch();

    Game& game_;
    lobby::LobbyClient& client_;
    std::string parent_;
};

}  // namespace tv
