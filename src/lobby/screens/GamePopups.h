#pragma once
#include "lobby/screens/LobbyFormPopup.h"
#include "ui/DropDownList.h"
#include "ui/FileDialog.h"
#include "ui/TextBox.h"

namespace tv {

// The new-game popup `creategame`: name, password, guild only, speed.
class CreateGamePopup : public LobbyFormPopup {
public:
    CreateGamePopup(Game& game, lobby::LobbyClient& client);
    ui::TextBox& Text4;       // game name
    ui::TextBox& Text1;       // game password
    ui::DropDownList& Combo1; // guild only: No, Yes
    ui::DropDownList& Combo2; // speed
    void onLoad() override;
    void Command1_Click() override;
    void Image2_Click() override;
};

// A listed game's password `gpass` (no sounds).
class GamePasswordPopup : public LobbyFormPopup {
public:
    GamePasswordPopup(Game& game, lobby::LobbyClient& client);
    ui::TextBox& Text2;
    void Command1_Click() override;
    void Image2_Click() override;
};

// The quest choice for a hosted game `mphostpopa`: main quest, custom quest, close.
class QuestChoicePopup : public ui::Screen {
public:
    QuestChoicePopup(Game& game, lobby::LobbyClient& client);
    ui::PictureButton& Command3;  // Main quest
    ui::PictureButton& Command2;  // Custom quest
    ui::PictureButton& Image1;    // Close
    void onLoad() override;
    void onGotFocus() override;
    void Command3_Click();
    void Command2_Click();
    void Image1_Click();

private:
    void customQuestChosen(const ui::FileChoice& choice);
    Game& game_;
    lobby::LobbyClient& client_;
};

}  // namespace tv
