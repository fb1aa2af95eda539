#pragma once
#include <string>

#include "lobby/LobbyState.h"
#include "lobby/screens/AnimatedGifView.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureButton.h"
#include "ui/RichTextBox.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace tv {

struct Game;
namespace lobby {
class LobbyClient;
}

// The guild house `Form5`, opened by the lobby's Guild house button for a guild member:
// the guild's name and animated logo, its board with the line to post, its members, and
// for the leader the expulsion of members and a new guild password.
class GuildHouse : public ui::Screen {
public:
    GuildHouse(Game& game, lobby::LobbyClient& client);

    ui::Label& Label3;  // the guild name's shadow
    ui::Label& Label2;  // the guild name
    ui::Label& Shape1;  // the logo's black frame
    AnimatedGifView& anigif;
    ui::PictureButton& Command2;  // Expel
    ui::PictureButton& Command1;  // Write
    ui::PictureButton& Command4;  // Leave
    ui::TextBox& Text2;           // the line to post
    ui::ListBox& List1;           // members
    ui::RichTextBox& Text1;       // the board
    ui::PictureButton& Image1;    // New password

    void onLoad() override;
    void onGotFocus() override;
    void onTick(std::uint32_t now) override;

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Image1_Click();

    // The logo moves on every this many milliseconds.
    static constexpr int kLogoFrameMs = 40;

private:
    void showGuildName();
    void showLeaderTools();
    void showMembers();
    void showBoard();
    void showLogo();

    Game& game_;
    lobby::LobbyClient& client_;
    RichBoxMirror board_;
};

}  // namespace tv
