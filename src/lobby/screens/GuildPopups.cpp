#include "lobby/screens/GuildPopups.h"

#include "lobby/ChatModel.h"
#include "lobby/LobbyClient.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "lobby/screens/LobbyScreenIds.h"

namespace tv {

namespace {
constexpr ui::Colour kRed{255, 0, 0, 255};
}

NewGuildPopup::NewGuildPopup(Game& game, lobby::LobbyClient& client)
    : LobbyFormPopup(game, client,
                     {screen_ids::Form3a, {0, 0, 323, 242}, "bg_form3a.bmp", {37, 197}, {171, 197},
                      screen_ids::Form1}),
      Text1(AddLobbyTextBox(*this, "Text1", {176, 65, 125, 19}, 20, kRed)),
      Text2(AddLobbyTextBox(*this, "Text2", {211, 99, 89, 19}, 12, kRed)),
      Text3(AddLobbyTextBox(*this, "Text3", {260, 134, 40, 19}, 3, kRed)),
      Text4(AddLobbyTextBox(*this, "Text4", {175, 169, 125, 19}, 50, kRed)) {
    Text2.password = true;
    // A logo on a web host of another port ("host:8080/logo.gif") needs its colon; ":/" is
    // still escaped on the way out.
    Text4.keyFilter = [](char32_t key) { return key == U':' || lobby::LobbyKeyAllowed(key); };
}

void NewGuildPopup::Command1_Click() {
    playSwitch();
    // A failed check leaves the popup open with what was typed.
    if (client_.guild().foundGuild(Text1.text, Text2.text, Text3.text, Text4.text)) closeToParent();
}

JoinGuildPopup::JoinGuildPopup(Game& game, lobby::LobbyClient& client)
    : LobbyFormPopup(game, client,
                     {screen_ids::Form6, {0, 0, 316, 240}, "bg_form6.bmp", {38, 193}, {172, 193}, screen_ids::Form1}),
      Text1(AddLobbyTextBox(*this, "Text1", {170, 104, 125, 19}, 20, kRed)),
      Text2(AddLobbyTextBox(*this, "Text2", {170, 151, 125, 19}, 20, kRed)) {
    Text2.password = true;
}

void JoinGuildPopup::Command1_Click() {
    playSwitch();
    if (client_.guild().joinGuild(Text1.text, Text2.text)) closeToParent();
}

GuildPasswordPopup::GuildPasswordPopup(Game& game, lobby::LobbyClient& client)
    : LobbyFormPopup(game, client,
                     {screen_ids::gpa, {0, 0, 270, 150}, "bg_gpa.bmp", {8, 106}, {130, 106}, screen_ids::Form5}),
      Text2(AddLobbyTextBox(*this, "Text2", {67, 83, 125, 19}, 12, kRed)) {
    Text2.password = true;
}

void GuildPasswordPopup::Command1_Click() {
    if (!client_.guild().changePassword(Text2.text)) return;
    playSwitch();
    playSwitch();  // once for the click, once more as the password goes out
    closeToParent();
}

}  // namespace tv
