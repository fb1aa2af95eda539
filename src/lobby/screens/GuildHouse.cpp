/*
 * Mirrors the lobby client's guild state on screen. onLoad disables the lobby, asks the guild
 * model to refresh the house and draws at once through onTick. On each tick onTick copies the
 * name, leader tools, members, board and logo from state into the controls. The buttons only send
 * requests to the guild model, and the next tick shows their result. A repeating timer advances
 * the animated logo.
 */
#include "lobby/screens/GuildHouse.h"

#include "app/Game.h"
#include "engine/SoundService.h"
#include "lobby/GuildModel.h"
#include "lobby/LobbyClient.h"
#include "platform/Clock.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "start/screens/MenuPictures.h"
#include "ui/Navigator.h"

namespace tv {

namespace {
constexpr ui::Colour kDarkRed{192, 0, 0, 255}, kRed{255, 0, 0, 255}, kYellow{255, 255, 0, 255};
// The list starts at y 175: 218 high it would reach 393 and cover the leader's New password button
// at 370, while 173 ends at 348.
constexpr int kMemberListHigh = 218, kLeaderMemberListHigh = 173;

ui::Label& AddNameLabel(ui::Screen& s, const char* name, ui::Rect rect, ui::Colour colour) {
    auto& label = s.add<ui::Label>(name, rect, ui::FontSpec{"Verdana", 12, true});
    label.colour = colour;
    label.align = ui::Align::Centre;
    label.wordWrap = false;
    return label;
}
}  // namespace

GuildHouse::GuildHouse(Game& game, lobby::LobbyClient& client)
    : ui::Screen(screen_ids::Form5, {0, 0, 642, 483}),
      Label3(AddNameLabel(*this, "Label3", {126, 115, 368, 19}, ui::colours::black)),
      Label2(AddNameLabel(*this, "Label2", {125, 114, 368, 19}, kDarkRed)),
      Shape1(add<ui::Label>("Shape1", ui::Rect{289, 71, 45, 45})),
      anigif(add<AnimatedGifView>("anigif", ui::Rect{286, 68, 45, 45})),
      Command2(AddMenuButton(*this, game.settings, "Command2", {29, 142, 120, 30}, "expel")),
      Command1(AddMenuButton(*this, game.settings, "Command1", {281, 142, 120, 30}, "write")),
      Command4(AddMenuButton(*this, game.settings, "Command4", {406, 142, 120, 30}, "leave")),
      Text2(AddLobbyTextBox(*this, "Text2", {223, 175, 362, 19}, static_cast<int>(lobby::kMaxBoardLine), kYellow)),
      List1(AddLobbyList(*this, "List1", {15, 175, 146, kMemberListHigh}, kRed, ui::FontSpec{"Verdana", 6.75f, true})),
      Text1(add<ui::RichTextBox>("Text1", ui::Rect{228, 201, 351, 245}, ui::FontSpec{"Verdana", 8, true})),
      Image1(AddMenuButton(*this, game.settings, "Image1", {29, 370, 120, 30}, "newpass")),
      game_(game),
      client_(client) {
    centred = true;
    background = MenuPicture(game.settings, "bg_form5.bmp");
    Shape1.transparent = false;
    Shape1.background = ui::colours::black;
    // The logo and its frame stay hidden until showLogo has a logo.
    Shape1.visible = anigif.visible = false;
    Text2.background = ui::Colour{64, 64, 64, 255};
    Text2.onEnter = [this] { Command1_Click(); };
    List1.onSelect = [this] {
        int i = List1.selectedIndex();
        // A negative list index means no selection and is passed on as nullopt.
        client_.guild().selectMember(i < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(i)));
    };
    Text1.background = ui::colours::black;
    Text1.border = false;
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    Image1.onClick = [this] { Image1_Click(); };
    closeButton = Command4.name();  // Leave: hides the house, the guild stays
    // This timer repeats from construction, advancing the logo with the clock's time.
    ui::Timer& logoTimer = addTimer("Timer1", kLogoFrameMs, true);
    logoTimer.onTimer = [this] { anigif.tick(game_.clock().nowMs()); };
}

void GuildHouse::onLoad() {
    shaped = ShapedMenus(game_.settings);
    game_.frontEnd.currentForm = name();
    for (ui::PictureButton* b : {&Command1, &Command2, &Command4, &Image1}) b->showReleased();
    SetScreenEnabled(game_, screen_ids::Form1, false);
    // The board and members come fresh from the server each time the house opens (the
    // lobby opens it for guild members only).
    client_.guild().openGuildHouse();
    // Draws at once instead of waiting for the first tick; the argument is not read.
    onTick(0);
}

void GuildHouse::onGotFocus() {
    game_.frontEnd.currentForm = name();
    showGuildName();
}

void GuildHouse::onTick(std::uint32_t) {
    showGuildName();
    showLeaderTools();
    showMembers();
    showBoard();
    showLogo();
}

void GuildHouse::showGuildName() {
    Label3.text = Label2.text = client_.state().guildName;
}

void GuildHouse::showLeaderTools() {
    const auto& s = client_.state();
    bool leader = s.guild.isGuildLeader;
    // The member list is shortened for the leader and the leader-only buttons appear; other
    // members get the full height.
    List1.rect.h = leader ? kLeaderMemberListHigh : kMemberListHigh;
    Image1.visible = Command2.visible = leader;
    // The board shows once it has a message: an empty rich text box has no line to lay out.
    Text1.visible = !s.guild.board.empty();
}

void GuildHouse::showMembers() {
    const auto& guild = client_.state().guild;
    std::vector<std::string> lines;
    for (const auto& m : guild.members) lines.push_back(m.line);
    // SyncList is given the state's selection along with the lines.
    SyncList(List1, lines, guild.selectedMember);
}

void GuildHouse::showBoard() {
    board_.sync(Text1, client_.state().guild.board);
}

void GuildHouse::showLogo() {
    // A logo that did not load never reached the state: the previous one stays.
    const auto& logo = client_.state().guild.logo;
    // The same logo pointer is skipped, so the animation is not restarted every tick; a new logo
    // restarts it from now.
    if (!logo || logo.get() == anigif.picture()) return;
    anigif.show(logo);
    anigif.play(game_.clock().nowMs());
    Shape1.visible = anigif.visible = true;
}

void GuildHouse::Command1_Click() {  // Write
    // Empty text is ignored with no sound.
    if (Text2.text.empty()) return;
    game_.sound().PlaySound("switch.wav");
    client_.guild().postBoard(Text2.text);
    Text2.text.clear();
}

void GuildHouse::Command2_Click() {  // Expel
    const auto& guild = client_.state().guild;
    // A missing or out-of-range selection is ignored without a sound or request.
    if (!guild.selectedMember || *guild.selectedMember >= guild.members.size()) return;
    game_.sound().PlaySound("switch.wav");
    client_.guild().expelSelected();
}

void GuildHouse::Command4_Click() {  // Leave
    game_.sound().PlaySound("switch.wav");
    game_.navigator().closeBackTo(*this, screen_ids::Form1);
}

void GuildHouse::Image1_Click() {
    game_.sound().PlaySound("switch.wav");
    // The house is disabled under gpa, whose parent is Form5.
    enabled = false;
    game_.navigator().open(screen_ids::gpa, &client_);
}

}  // namespace tv
