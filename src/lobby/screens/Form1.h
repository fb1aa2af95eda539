#pragma once
#include <memory>

#include "lobby/LobbyClient.h"
#include "lobby/screens/AnimatedGifView.h"
#include "lobby/screens/LobbyPlatform.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "ui/DropDownList.h"
#include "ui/ListBox.h"
#include "ui/PictureButton.h"
#include "ui/Pollers.h"
#include "ui/RichTextBox.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace tv {

struct Game;

// The lobby screen `Form1`: the shell of the lobby with its four views (connecting,
// news, chat, games) and side buttons. It owns the lobby session while it is loaded:
// the socket, the download component and the lobby client, polled every turn.
class Form1 : public ui::Screen {
    // The session comes first: the controls' handlers use it.
    Game& game_;
    std::unique_ptr<UdpSocket> socket_;
    std::unique_ptr<Downloader> downloader_;
    std::unique_ptr<lobby::LobbyClient> client_;

public:
    Form1(Game& game, const LobbyPlatform& platform);

    lobby::LobbyClient& client() { return *client_; }

    void onLoad() override;
    void onUnload() override;
    void onTick(std::uint32_t nowMs) override;

    enum class View { Connecting, Games, News, Chat };
    void ShowConnectingView() { showView(View::Connecting); }
    void ShowGamesView() { showView(View::Games); }
    void ShowNewsView();
    void ShowChatView() { showView(View::Chat); }
    View view() const { return view_; }

    // Runs the lobby client and acts on what it asks of the screens.
    void pollLobby();

    ui::PictureBox& Image9;
    ui::PictureBox& Picture1;
    AnimatedGifView& anigif;
    ui::PictureBox& Image6;
    ui::PictureBox& Image10;
    ui::PictureButton& Image5;  // News
    ui::PictureButton& Image7;  // Chat
    ui::PictureButton& Image4;  // Games
    ui::PictureButton& Image8;  // Guild house
    ui::PictureButton& Image3;  // Join guild
    ui::PictureButton& Image1;  // Add guild
    ui::PictureButton& Image2;  // Log out
    ui::RichTextBox& rtf1;
    ui::TextBox& Text1;
    ui::TextBox& Text2;
    ui::DropDownList& Combo1;
    ui::ListBox& List2;
    ui::RichTextBox& rtfnews;
    ui::PictureBox& gamepic;
    ui::PictureButton& Image11;  // Create game
    ui::PictureButton& Image12;  // Join game
    ui::PictureButton& Image13;  // Cancel
    ui::ListBox& List1;
    ui::Timer& Timer5;

private:
    void showView(View view);
    void showBanner();
    void act(lobby::LobbyEvent event);
    void openGuildScreen(const char* id);
    void joinSelectedGame();
    void syncControls();

    View view_ = View::Connecting;
    RichBoxMirror chatMirror_;
    RichBoxMirror newsMirror_;
    ui::Pollers::Registration poll_;
    std::uint32_t nowMs_ = 0;
    bool leaving_ = false;
};

}  // namespace tv
