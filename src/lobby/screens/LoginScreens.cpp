/*
 * Builds the login popup (Mppopa), the registration form (Form2) and the connecting popup
 * (Hlconnect), each a thin front on the lobby client. Login and registration pass their fields to
 * the client, and only when it accepts them does the form step aside and the connecting popup open
 * with the same client. Each cancel path calls cancelConnecting and restores the screen to go back
 * to: the title screen from login, the login popup from registration, and a freshly opened lobby
 * from the connecting popup.
 */
#include "lobby/screens/LoginScreens.h"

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

constexpr ui::Colour kRed{255, 0, 0, 255};

void Popup(ui::Screen& s, const Game& game, const char* picture) {
    s.centred = true;
    s.background = MenuPicture(game.settings, picture);
    s.shaped = ShapedMenus(game.settings);
}

bool AddressKey(char32_t key) { return (key >= U'0' && key <= U'9') || key == U'.' || key == 8; }

}  // namespace

Mppopa::Mppopa(Game& game, lobby::LobbyClient& client, std::string detectedAddress)
    : ui::Screen(screen_ids::mppopa, {0, 0, 320, 242}),
      Text1(AddLobbyTextBox(*this, "Text1", {151, 73, 144, 19}, 12, kRed)),
      Text2(AddLobbyTextBox(*this, "Text2", {151, 98, 144, 19}, 12, kRed)),
      Combo1(add<ui::DropDownList>("Combo1", ui::Rect{151, 122, 145, 21}, LobbyFont())),
      Combo1Text(AddLobbyTextBox(*this, "Combo1Text", {151, 122, 126, 21}, 0, kRed)),
      Text3(AddLobbyTextBox(*this, "Text3", {151, 148, 145, 19}, 0, kRed)),
      Image1(AddMenuButton(*this, game.settings, "Image1", {43, 170, 120, 30}, "login")),
      Image3(AddMenuButton(*this, game.settings, "Image3", {166, 170, 120, 30}, "newuser")),
      Image2(AddMenuButton(*this, game.settings, "Image2", {105, 201, 120, 30}, "cancel")),
      game_(game),
      client_(client),
      detectedAddress_(std::move(detectedAddress)) {
    Popup(*this, game, "bg_mppopa.bmp");
    Text2.password = true;
    Text3.keyFilter = AddressKey;
    Combo1.colour = kRed;
    Combo1.background = ui::colours::black;
    Combo1.onSelect = [this] {
        // A selection of -1 leaves the typed guild name as it is.
        if (Combo1.selectedIndex() >= 0) Combo1Text.text = Combo1.itemText(Combo1.selectedIndex());
    };
    Image1.onClick = [this] { Image1_Click(); };
    Image3.onClick = [this] { Image3_Click(); };
    Image2.onClick = [this] { Image2_Click(); };
    closeButton = Image2.name();
}

void Mppopa::onLoad() {
    game_.frontEnd.currentForm = name();
    // The client builds the form from the detected address; the popup only copies the guilds,
    // selection, user name and address into its fields.
    lobby::LoginForm form = client_.loginPopupLoaded(detectedAddress_);
    for (const auto& g : form.guilds) Combo1.addItem(g);
    Combo1.select(static_cast<int>(form.selectedGuild));
    Text1.text = form.userName;
    Text3.text = form.address;
}

void Mppopa::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Mppopa::Image1_Click() {
    game_.sound().PlaySound("switch.wav");
    // When the client rejects the fields, the popup stays enabled for another try and no
    // connecting popup opens.
    if (!client_.login({Text1.text, Text2.text, Combo1Text.text, Text3.text})) return;
    // Disabling first leaves the login popup visible but blocked behind the connecting popup.
    game_.navigator().screens().setEnabled(*this, false);
    game_.navigator().open(screen_ids::hlconnect, &client_);
}

void Mppopa::Image3_Click() {
    game_.sound().PlaySound("switch.wav");
    game_.navigator().screens().setEnabled(*this, false);
    game_.navigator().open(screen_ids::Form2, &client_);
}

void Mppopa::Image2_Click() {
    game_.sound().PlaySound("switch.wav");
    client_.cancelConnecting();
    ui::Navigator& nav = game_.navigator();
    // Cancelling login closes the lobby screen as well, then raises and enables the title screen
    // and makes it the current form.
    nav.close(screen_ids::Form1);
    nav.close(*this);
    BringForward(game_, nav.title());
    nav.enable(nav.title());
    game_.frontEnd.currentForm = nav.title();
}

Form2::Form2(Game& game, lobby::LobbyClient& client)
    : ui::Screen(screen_ids::Form2, {0, 0, 322, 241}),
      Text1(AddLobbyTextBox(*this, "Text1", {152, 70, 145, 19}, 12, kRed)),
      Text2(AddLobbyTextBox(*this, "Text2", {152, 103, 145, 19}, 12, kRed)),
      Text3(AddLobbyTextBox(*this, "Text3", {152, 136, 145, 19}, 25, kRed)),
      Text4(AddLobbyTextBox(*this, "Text4", {152, 168, 145, 19}, 12, kRed)),
      Command1(AddMenuButton(*this, game.settings, "Command1", {40, 197, 120, 30}, "hlok")),
      Image2(AddMenuButton(*this, game.settings, "Image2", {172, 197, 120, 30}, "cancel")),
      game_(game),
      client_(client) {
    Popup(*this, game, "bg_form2.bmp");
    Text2.password = true;
    Command1.onClick = [this] { Command1_Click(); };
    Image2.onClick = [this] { Image2_Click(); };
    closeButton = Image2.name();
}

void Form2::onGotFocus() { game_.frontEnd.currentForm = name(); }

void Form2::Command1_Click() {
    std::string address;
    // The address comes from the login popup's address field when that popup is loaded; otherwise
    // an empty address is sent.
    if (auto* login = dynamic_cast<Mppopa*>(game_.navigator().find(screen_ids::mppopa))) address = login->Text3.text;
    if (!client_.registerUser({Text1.text, Text2.text, Text3.text, Text4.text}, address)) return;
    game_.sound().PlaySound("switch.wav");
    ui::ScreenStack& screens = game_.navigator().screens();
    // Registration is hidden rather than closed, so the Hlpopb popup's OK can bring it forward and
    // enable it again.
    screens.hide(*this);
    BringForward(game_, screen_ids::Form1);
    game_.navigator().open(screen_ids::hlconnect, &client_);
}

void Form2::Image2_Click() {
    // After cancelConnecting and closing, this mirrors the Hlpopa popup's OK: the lobby is raised
    // but blocked, and the login popup is raised and enabled.
    client_.cancelConnecting();
    game_.sound().PlaySound("switch.wav");
    ui::Navigator& nav = game_.navigator();
    nav.close(*this);
    BringForward(game_, screen_ids::Form1);
    SetScreenEnabled(game_, screen_ids::Form1, false);
    BringForward(game_, screen_ids::mppopa);
    nav.enable(screen_ids::mppopa);
}

Hlconnect::Hlconnect(Game& game, lobby::LobbyClient& client)
    : ui::Screen(screen_ids::hlconnect, {0, 0, 263, 148}),
      Image2(AddMenuButton(*this, game.settings, "Image2", {75, 106, 120, 30}, "cancel")),
      game_(game),
      client_(client) {
    Popup(*this, game, "bg_hlconnect.bmp");
    Image2.onClick = [this] { Image2_Click(); };
    closeButton = Image2.name();
}

void Hlconnect::Image2_Click() {
    game_.sound().PlaySound("switch.wav");
    client_.cancelConnecting();
    // Cancelling the connection rebuilds the lobby through ReopenLobby instead of returning to a
    // login form.
    ReopenLobby(game_);
}

void ReopenLobby(Game& game) {
    ui::Navigator& nav = game.navigator();
    nav.close(screen_ids::Form1);  // closes the lobby's popups with it
    // Opening Form1 again builds a new lobby screen from its registered factory.
    nav.open(screen_ids::Form1);
}

}  // namespace tv
