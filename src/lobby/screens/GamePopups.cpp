/*
 * Popups on the way to a co-op game. CreateGamePopup hands the new game's name, password,
 * guild-only choice and speed to the games model and, when accepted, replaces itself with
 * QuestChoicePopup. GamePasswordPopup sends a listed game's password and, if it is accepted,
 * continues the join through ContinueJoin. QuestChoicePopup lets the host pick the main quest or
 * any custom quest file, then hands over to the game loader. The two form popups take their
 * buttons, background and Form1 parent from the LobbyFormPopup description in their constructors.
 */
#include "lobby/screens/GamePopups.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "lobby/LobbyClient.h"
#include "lobby/LobbyText.h"
#include "lobby/screens/GameJoin.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "start/DataFolders.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

namespace {
constexpr ui::Colour kRed{255, 0, 0, 255};
// Item order matters: onLoad selects index 1, which is "56 kbps".
constexpr const char* kSpeeds[] = {"28 kbps", "56 kbps", "ISDN", "Cable", "T1+"};

// Both drop-downs share this look: bold Verdana at 6.75, red on black.
ui::DropDownList& AddChoiceList(ui::Screen& s, const char* name, ui::Rect rect) {
    auto& list = s.add<ui::DropDownList>(name, rect, ui::FontSpec{"Verdana", 6.75f, true});
    list.colour = kRed;
    list.background = ui::colours::black;
    return list;
}
}  // namespace


CreateGamePopup::CreateGamePopup(Game& game, lobby::LobbyClient& client)
    : LobbyFormPopup(game, client,
                     {screen_ids::creategame, {0, 0, 321, 242}, "bg_creategame.bmp", {41, 196}, {173, 196},
                      screen_ids::Form1}),
      Text4(AddLobbyTextBox(*this, "Text4", {179, 70, 124, 19}, 18, kRed)),
      Text1(AddLobbyTextBox(*this, "Text1", {203, 100, 100, 19}, 12, kRed)),
      Combo1(AddChoiceList(*this, "Combo1", {220, 131, 66, 20})),
      Combo2(AddChoiceList(*this, "Combo2", {220, 165, 66, 20})) {
    // The game's name and password take any printable character (they are escaped).
    Text4.keyFilter = Text1.keyFilter = {};
    // "No" is index 0 and "Yes" index 1; Command1_Click reads index 1 as guild only.
    Combo1.addItem("No");
    Combo1.addItem("Yes");
    for (const char* speed : kSpeeds) Combo2.addItem(speed);
}

void CreateGamePopup::onLoad() {
    LobbyFormPopup::onLoad();
    // The model is told first, then the fields get their defaults of "No" and "56 kbps".
    client_.games().startCreating();
    Combo1.select(0);
    Combo2.select(1);
    // A guest has no guild to keep the game for.
    Combo1.enabled = client_.games().guildOnlyAllowed();
}

void CreateGamePopup::Command1_Click() {
    playSwitch();
    // With nothing selected the index is -1 and an empty speed is sent instead of calling
    // itemText.
    int speed = Combo2.selectedIndex();
    if (!client_.games().confirmNewGame(Text4.text, Text1.text, Combo1.selectedIndex() == 1,
                                        speed < 0 ? std::string() : Combo2.itemText(speed)))
        return;
    // The lobby stays disabled under the quest choice.
    game_.navigator().close(*this);
    // The client is passed because mphostpopa is registered to need it.
    game_.navigator().open(screen_ids::mphostpopa, &client_);
}

void CreateGamePopup::Image2_Click() {
    // The model drops the new game before the base class closes the popup.
    client_.games().cancelNewGame();
    LobbyFormPopup::Image2_Click();
}

GamePasswordPopup::GamePasswordPopup(Game& game, lobby::LobbyClient& client)
    : LobbyFormPopup(game, client,
                     {screen_ids::gpass, {0, 0, 264, 148}, "bg_gpass.bmp", {11, 107}, {133, 107}, screen_ids::Form1}),
      Text2(AddLobbyTextBox(*this, "Text2", {132, 80, 117, 19}, 12, kRed)) {
    Text2.password = true;
    Text2.keyFilter = {};  // as the game's password was typed
    // Enter submits like the OK button.
    Text2.onEnter = [this] { Command1_Click(); };
}

void GamePasswordPopup::Command1_Click() {
    // An empty password is ignored and the popup stays open.
    if (Text2.text.empty()) return;
    // The answer is taken before closing, and ContinueJoin runs only after the popup is gone; a
    // refusal just closes it.
    bool accepted = client_.games().passwordAccepted(Text2.text);
    closeToParent();
    if (accepted) ContinueJoin(game_, client_);
}

void GamePasswordPopup::Image2_Click() {
    // Cancel tells the model there is no password, unlike any typed text.
    client_.games().passwordAccepted(std::nullopt);
    closeToParent();
}

QuestChoicePopup::QuestChoicePopup(Game& game, lobby::LobbyClient& client)
    : ui::Screen(screen_ids::mphostpopa, {0, 0, 327, 245}),
      Command3(AddMenuButton(*this, game.settings, "Command3", {90, 45, 150, 60}, "mq")),
      Command2(AddMenuButton(*this, game.settings, "Command2", {90, 108, 150, 60}, "cq")),
      Image1(AddMenuButton(*this, game.settings, "Image1", {89, 171, 150, 60}, "cl")),
      game_(game),
      client_(client) {
    centred = true;
    background = MenuPicture(game.settings, "bg_mphostpopa.bmp");
    Command3.onClick = [this] { Command3_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Image1.onClick = [this] { Image1_Click(); };
    closeButton = Image1.name();
}

void QuestChoicePopup::onLoad() {
    shaped = ShapedMenus(game_.settings);
    game_.frontEnd.currentForm = name();
    for (ui::PictureButton* b : {&Command3, &Command2, &Image1}) b->showReleased();
    // Each load marks the session as multiplayer and keeps the lobby disabled.
    game_.session.multiplayerActive = true;
    SetScreenEnabled(game_, screen_ids::Form1, false);
}

void QuestChoicePopup::onGotFocus() { game_.frontEnd.currentForm = name(); }

void QuestChoicePopup::Command3_Click() {  // Main quest
    game_.sound().PlaySound("click.wav");
    game_.session.multiplayerActive = true;
    game_.character.questFile = "main.qst";
    HandOverToGameLoader(game_, "");
}

void QuestChoicePopup::Command2_Click() {  // Custom quest
    game_.sound().PlaySound("click.wav");
    ui::FileDialogRequest request;
    request.title = "Open Custom Quest";
    // The host may pick any .qst file, unlike the joiner, who gets only the game's own name.
    request.filter = "Thornvale Quest File (*.qst)|*.qst";
    game_.dialogs().show(request, [this](const ui::FileChoice& choice) { customQuestChosen(choice); });
}

void QuestChoicePopup::customQuestChosen(const ui::FileChoice& choice) {
    if (choice.cancelled()) return;
    // A main-quest file picked here is refused with a message and the popup stays open for another
    // choice.
    if (IsMainQuestFile(choice.path, game_.settings.dataFolder)) {
        game_.dispt("Please run the Main Quest throught its own menu");
        return;
    }
    game_.character.questFile = choice.fileName;
    game_.session.multiplayerActive = true;
    // This popup is disabled under the quest screen that HandOverToGameLoader opens.
    enabled = false;
    HandOverToGameLoader(game_, choice.path);
}

void QuestChoicePopup::Image1_Click() {  // Close
    game_.sound().PlaySound("click.wav");
    // Closing drops the multiplayer flag set in onLoad and returns to the lobby.
    game_.session.multiplayerActive = false;
    game_.navigator().closeBackTo(*this, screen_ids::Form1);
}

}  // namespace tv
