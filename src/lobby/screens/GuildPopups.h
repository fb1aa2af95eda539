#pragma once
#include "lobby/screens/LobbyFormPopup.h"
#include "ui/TextBox.h"

namespace tv {

// Founding a guild (`Form3a`, from the lobby's Add guild): name, password, abbreviation,
// logo address.
class NewGuildPopup : public LobbyFormPopup {
public:
    NewGuildPopup(Game& game, lobby::LobbyClient& client);
    ui::TextBox& Text1;  // guild name
    ui::TextBox& Text2;  // guild password
    ui::TextBox& Text3;  // abbreviation
    ui::TextBox& Text4;  // logo address
    void Command1_Click() override;
};

// Joining a guild with its password (`Form6`, from the lobby's Join guild).
class JoinGuildPopup : public LobbyFormPopup {
public:
    JoinGuildPopup(Game& game, lobby::LobbyClient& client);
    ui::TextBox& Text1;  // guild name
    ui::TextBox& Text2;  // guild password
    void Command1_Click() override;
};

// The leader's new guild password (`gpa`, over the guild house).
class GuildPasswordPopup : public LobbyFormPopup {
public:
    GuildPasswordPopup(Game& game, lobby::LobbyClient& client);
    ui::TextBox& Text2;  // new password
    void Command1_Click() override;
};

}  // namespace tv
