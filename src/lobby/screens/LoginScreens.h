#pragma once
#include "ui/DropDownList.h"
#include "ui/PictureButton.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace tv {

struct Game;
namespace lobby {
class LobbyClient;
}

// The login popup `mppopa`: user name, password, the guild (typed, or chosen from the
// remembered guilds), the player's own address, and Log in, New user and Cancel.
class Mppopa : public ui::Screen {
public:
    Mppopa(Game& game, lobby::LobbyClient& client, std::string detectedAddress);

    void onLoad() override;
    void onGotFocus() override;
    void Image1_Click();  // Log in
    void Image3_Click();  // New user
    void Image2_Click();  // Cancel

    ui::TextBox& Text1;
    ui::TextBox& Text2;
    ui::DropDownList& Combo1;   // the remembered guilds
    ui::TextBox& Combo1Text;    // the guild as typed, over the list's box
    ui::TextBox& Text3;
    ui::PictureButton& Image1;
    ui::PictureButton& Image3;
    ui::PictureButton& Image2;

private:
    Game& game_;
    lobby::LobbyClient& client_;
    std::string detectedAddress_;
};

// The registration screen `Form2`.
class Form2 : public ui::Screen {
public:
    Form2(Game& game, lobby::LobbyClient& client);

    void onGotFocus() override;
    void Command1_Click();  // OK
    void Image2_Click();    // Cancel

    ui::TextBox& Text1;  // user name
    ui::TextBox& Text2;  // password
    ui::TextBox& Text3;  // e-mail address
    ui::TextBox& Text4;  // realm allegiance
    ui::PictureButton& Command1;
    ui::PictureButton& Image2;

private:
    Game& game_;
    lobby::LobbyClient& client_;
};

// The connecting popup `hlconnect`. Its waits (for the server address, for the reply,
// the 30 seconds) are the lobby client's polled states; Cancel ends them.
class Hlconnect : public ui::Screen {
public:
    Hlconnect(Game& game, lobby::LobbyClient& client);

    void Image2_Click();

    ui::PictureButton& Image2;

private:
    Game& game_;
    lobby::LobbyClient& client_;
};

// Closes the lobby and opens it afresh (the connecting popup's Cancel).
void ReopenLobby(Game& game);

}  // namespace tv
