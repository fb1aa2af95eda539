/*
 * Runs the lobby shell. It owns the socket, the downloader and the lobby client, and shows one of
 * four views by toggling the visibility of fixed controls. Loading resets the shared lobby state,
 * opens the client and registers pollLobby to run every turn; each poll runs the client, plays
 * queued sounds, acts on queued events and shows queued notices. Each tick copies chat, news,
 * rooms, users and games from that state into the controls, while the handlers send the player's
 * actions back through the client. Unloading drops the poller, closes every lobby screen opened
 * with this client, then the connection and the downloader.
 */
#include "lobby/screens/Form1.h"

#include <filesystem>

#include "app/Game.h"
#include "engine/SoundService.h"
#include "lobby/GuildModel.h"
#include "lobby/screens/GameJoin.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "platform/Clock.h"
#include "start/screens/MenuPictures.h"
#include "start/screens/SystemServices.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {

namespace {

constexpr ui::Colour kRed{255, 0, 0, 255};
constexpr ui::Colour kGreen{0, 255, 0, 255};
constexpr ui::Colour kLightCyan{128, 255, 255, 255};
constexpr ui::Colour kYellow{255, 255, 0, 255};

// A null file leaves the box empty; Picture1 gets its picture later from the news banner.
ui::PictureBox& Picture(ui::Screen& s, const Settings& settings, const char* name, ui::Rect r, const char* file) {
    return s.add<ui::PictureBox>(name, r, file ? MenuPicture(settings, file) : std::string());
}

ui::RichTextBox& RichBox(ui::Screen& s, const char* name, ui::Rect r) {
    auto& box = s.add<ui::RichTextBox>(name, r, ui::FontSpec{"Verdana", 8, true});
    box.background = ui::colours::black;
    // Caps how many paragraphs the box keeps, at the lobby's limit.
    box.maxParagraphs = lobby::kMaxRichParagraphs;
    return box;
}

lobby::LobbyServices ClientServices(Game& game, UdpSocket& socket, Downloader& downloader,
                              const LobbyPlatform& platform) {
    return lobby::LobbyServices{
        socket,
        game.clock(),
        game.random(),
        downloader,
        platform.resolve,
        DownloadedStillPictureLoads,
        // A loader of its own for each decode: the worker may outlive this screen.
        [make = platform.makePictureLoader](const std::string& file) -> std::shared_ptr<const AnimatedPicture> {
            // With no factory set, every picture load gives null.
            return make ? make()->loadShared(file) : nullptr;
        },
        platform.startProgram};
}

}  // namespace

// Members are built in declaration order, and the header declares game_, socket_, downloader_ and
// client_ before the controls. So the client receives a live socket and downloader, and every
// control exists before the handlers below are attached.
Form1::Form1(Game& game, const LobbyPlatform& platform)
    : ui::Screen(screen_ids::Form1, {0, 0, ui::kCanvasWidth, ui::kCanvasHeight}),
      game_(game),
      socket_(platform.makeSocket()),
      downloader_(platform.makeDownloader()),
      client_(std::make_unique<lobby::LobbyClient>(game.lobby, game.session, ClientServices(game, *socket_, *downloader_, platform),
                                                   game.settings.folders.gameFolder)),
      Image9(Picture(*this, game.settings, "Image9", {59, 48, 528, 109}, "hl_header.bmp")),
      Picture1(Picture(*this, game.settings, "Picture1", {75, 80, 484, 64}, nullptr)),
      anigif(add<AnimatedGifView>("anigif", ui::Rect{75, 80, 484, 64})),
      Image6(Picture(*this, game.settings, "Image6", {1, 146, 147, 62}, "hl_deco1.bmp")),
      Image10(Picture(*this, game.settings, "Image10", {0, 411, 138, 69}, "hl_deco2.bmp")),
      Image5(AddMenuButton(*this, game.settings, "Image5", {9, 213, 120, 30}, "news")),
      Image7(AddMenuButton(*this, game.settings, "Image7", {9, 213, 120, 30}, "chat")),
      Image4(AddMenuButton(*this, game.settings, "Image4", {9, 245, 120, 30}, "games")),
      Image8(AddMenuButton(*this, game.settings, "Image8", {8, 277, 120, 30}, "guildhouse")),
      Image3(AddMenuButton(*this, game.settings, "Image3", {9, 309, 120, 30}, "joinguild")),
      Image1(AddMenuButton(*this, game.settings, "Image1", {9, 341, 120, 30}, "addguild")),
      Image2(AddMenuButton(*this, game.settings, "Image2", {9, 373, 120, 30}, "logout")),
      rtf1(RichBox(*this, "rtf1", {136, 149, 372, 274})),
      Text1(AddLobbyTextBox(*this, "Text1", {136, 429, 371, 20}, static_cast<int>(lobby::kMaxChatLine), kGreen)),
      Text2(AddLobbyTextBox(*this, "Text2", {136, 453, 371, 20}, static_cast<int>(lobby::kMaxChatLine), kLightCyan)),
      Combo1(add<ui::DropDownList>("Combo1", ui::Rect{514, 149, 119, 21}, LobbyFont())),
      List2(AddLobbyList(*this, "List2", {514, 174, 119, 249}, kRed, LobbyFont())),
      rtfnews(RichBox(*this, "rtfnews", {136, 149, 497, 324})),
      gamepic(Picture(*this, game.settings, "gamepic", {174, 75, 276, 38}, "hl_games.bmp")),
      Image11(AddMenuButton(*this, game.settings, "Image11", {131, 117, 120, 30}, "create")),
      Image12(AddMenuButton(*this, game.settings, "Image12", {254, 117, 120, 30}, "join")),
      Image13(AddMenuButton(*this, game.settings, "Image13", {377, 117, 120, 30}, "cancel")),
      List1(AddLobbyList(*this, "List1", {117, 152, 395, 302}, kYellow, ui::FontSpec{"Verdana", 6.75f, true})),
      Timer5(addTimer("Timer5", 60, false)) {
    background = MenuPicture(game.settings, "bg_form1.bmp");
    // Set after construction and before onLoad opens the client.
    client_->firstLocalPort = platform.firstLocalPort;
    Combo1.colour = kRed;
    Combo1.background = ui::colours::black;

    Image5.onClick = [this] {
        game_.sound().PlaySound("switch.wav");
        ShowNewsView();
    };
    Image7.onClick = [this] { ShowChatView(); };
    Image4.onClick = [this] {
        game_.sound().PlaySound("switch.wav");
        game_.lobby.news.bannerShown = false;
        ShowGamesView();
    };
    Image13.onClick = [this] {
        game_.lobby.news.bannerShown = true;
        ShowChatView();
    };
    Image8.onClick = [this] { openGuildScreen(screen_ids::Form5); };
    Image3.onClick = [this] { openGuildScreen(screen_ids::Form6); };
    Image1.onClick = [this] { openGuildScreen(screen_ids::Form3a); };
    Image2.onClick = [this] {
        game_.sound().PlaySound("switch.wav");
        client_->logout();
        // Polls at once, so whatever the logout queued is handled in this turn instead of waiting
        // for the poller.
        pollLobby();
    };
    Image11.onClick = [this] {
        client_->games().startCreating();
        // The shell stays disabled while the create-game screen is open; that screen is given the
        // client to work with.
        game_.navigator().screens().setEnabled(*this, false);
        game_.navigator().open(screen_ids::creategame, client_.get());
    };
    Image12.onClick = [this] { joinSelectedGame(); };
    closeButton = Image13.name();  // the games view's Cancel, back to the chat; hidden elsewhere
    List1.onDoubleClick = [this] { joinSelectedGame(); };
    List1.onSelect = [this] {
        int i = List1.selectedIndex();
        // An index of -1 (nothing selected) is passed as no selection.
        client_->games().selectLine(i >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(i)) : std::nullopt);
    };

    Combo1.onSelect = [this] {
        if (Combo1.selectedIndex() >= 0) client_->chat().chooseRoom(Combo1.itemText(Combo1.selectedIndex()));
    };
    List2.onSelect = [this] {
        int i = List2.selectedIndex();
        client_->chat().selectUser(i >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(i)) : std::nullopt);
    };
    Text1.onEnter = [this] {
        // The line is cleared only when the chat accepts it, so a refused line stays in the box
        // for editing.
        if (client_->chat().sendChatLine(Text1.text)) Text1.text.clear();
    };
    Text2.onEnter = [this] {
        if (client_->chat().sendPrivateLine(Text2.text)) Text2.text.clear();
    };

    Timer5.onTimer = [this] {
        // Turns itself off so the popup opens once per load; onLoad arms it again.
        Timer5.setEnabled(false);
        game_.navigator().open(screen_ids::mppopa, client_.get());
    };
}

void Form1::onLoad() {
    // A game being set up leaves the lobby behind.
    if (game_.session.multiplayerActive) {
        // Closes the popup and this screen without opening a lobby session.
        game_.navigator().close(screen_ids::mppopa);
        game_.navigator().close(*this);
        return;
    }
    lobby::LobbyState& s = game_.lobby;
    // Clears what an earlier session left, so each visit starts with empty chat, guild, news and
    // queues.
    s.chat = {};
    s.guild = {};
    s.news = {};
    s.notices.clear();
    s.events.clear();
    s.sounds.clear();
    client_->open();
    // The registration is kept in poll_; resetting it in onUnload ends the polling.
    poll_ = game_.pollers().add("lobby socket", [this](std::uint32_t) { pollLobby(); });
    ShowConnectingView();
    // Input stays off until the LoggedIn event enables this screen.
    enabled = false;
    // The title under the lobby takes no keys while the lobby is open; the ways back enable it.
    SetScreenEnabled(game_, game_.navigator().title(), false);
    // Arms the one-shot timer that opens mppopa.
    Timer5.setEnabled(true);
}

void Form1::onUnload() {
    // Dropped first, so no poll reaches the client while it is being shut down.
    poll_.reset();
    // The lobby's other screens were opened with this session's client.
    ui::Navigator& nav = game_.navigator();
    for (const char* id : {screen_ids::mppopa, screen_ids::Form2, screen_ids::hlconnect, screen_ids::hlpopa,
                           screen_ids::hlpopb, screen_ids::hlpop, screen_ids::dlpa, screen_ids::Form3a,
                           screen_ids::Form5, screen_ids::Form6, screen_ids::gpa, screen_ids::creategame,
                           screen_ids::mphostpopa, screen_ids::gpass})
        nav.close(id);
    client_->connection().close();
    downloader_->del();
}

void Form1::ShowNewsView() {
    game_.lobby.news.bannerShown = true;
    showView(View::News);
    game_.navigator().screens().show(*this);
}

void Form1::showView(View view) {
    view_ = view;
    // Connecting hides every control listed here. News and Chat show the side menu; Chat adds the
    // room list, the chat box, the user list and both entry boxes. Games shows only the game list
    // and its three buttons.
    bool menu = view == View::News || view == View::Chat;
    bool chat = view == View::Chat;
    bool games = view == View::Games;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Image9, &Image1, &Image2, &Image3, &Image4, &Image8})
        c->visible = menu;
    Image6.visible = menu;
    // Image5 and Image7 share one spot: the chat view offers News, and the news view offers Chat.
    Image5.visible = chat;
    Image7.visible = view == View::News;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo1, &rtf1, &List2, &Text1, &Text2, &Image10})
        c->visible = chat;
    rtfnews.visible = view == View::News;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&List1, &gamepic, &Image11, &Image12, &Image13})
        c->visible = games;
    showBanner();
}

void Form1::showBanner() {
    // The banner belongs to the news and chat views only.
    bool shown = view_ == View::News || view_ == View::Chat;
    bool animated = game_.lobby.news.bannerAnimated && anigif.hasPicture();
    anigif.visible = shown && animated;
    // The still picture needs a file; with neither an animation nor a file, no banner shows.
    Picture1.visible = shown && !animated && !Picture1.picture.empty();
}

void Form1::openGuildScreen(const char* id) {
    game_.sound().PlaySound("switch.wav");
    // Guests get a notice instead of the guild-house screen; the other guild screens open for
    // anyone.
    if (id == screen_ids::Form5 && lobby::IsGuestGuild(game_.lobby.guildName)) {
        ShowLobbyNotice(game_, client_.get(), {lobby::Popup::Hlpop, "You are not signed in as a Guild member."});
        return;
    }
    // The shell stays disabled while the guild screen is open; that screen is given the client.
    game_.navigator().screens().setEnabled(*this, false);
    game_.navigator().open(id, client_.get());
}

void Form1::joinSelectedGame() {
    int i = List1.selectedIndex();
    if (i >= 0) JoinListedGame(game_, *client_, static_cast<std::size_t>(i));
}

void Form1::pollLobby() {
    // After a LeaveToTitle or RunUpdateAndQuit event, nothing more is polled.
    if (leaving_) return;
    client_->poll();
    lobby::LobbyState& s = game_.lobby;
    while (!s.sounds.empty()) {
        game_.sound().PlaySound(s.sounds.front());
        s.sounds.pop_front();
    }
    // Each event is popped before act runs. The loop stops as soon as an event sets leaving_, and
    // the rest stay queued.
    while (!s.events.empty() && !leaving_) {
        lobby::LobbyEvent e = s.events.front();
        s.events.pop_front();
        act(e);
    }
    if (!s.fileMessages.empty()) {
        std::string text;
        // One message per line: ["a", "b"] gives "a\nb".
        for (const auto& m : s.fileMessages) text += (text.empty() ? "" : "\n") + m;
        s.fileMessages.clear();
        // Before the notices: a notice at the same time says what the player must know.
        s.notices.push_front({lobby::Popup::Hlpo, text});
    }
    while (!s.notices.empty()) {
        lobby::LobbyNotice n = s.notices.front();
        s.notices.pop_front();
        // Once the lobby is left only the popups without a session remain.
        ShowLobbyNotice(game_, leaving_ ? nullptr : client_.get(), n);
    }
}

void Form1::act(lobby::LobbyEvent event) {
    ui::Navigator& nav = game_.navigator();
    switch (event) {
        case lobby::LobbyEvent::LoggedIn:
            // LoggedIn ends the connecting view and re-enables this screen, which has been
            // disabled since onLoad.
            nav.close(screen_ids::mppopa);
            nav.close(screen_ids::hlconnect);
            nav.close(screen_ids::Form2);
            ShowNewsView();
            nav.enable(name());
            break;
        case lobby::LobbyEvent::ShowUpdateScreen:
            // The connecting popup gives way to the update screen, which is given this session's
            // client.
            nav.close(screen_ids::hlconnect);
            nav.open(screen_ids::dlpa, client_.get());
            break;
        case lobby::LobbyEvent::CloseConnecting:
            nav.close(screen_ids::hlconnect);
            break;
        case lobby::LobbyEvent::LeaveToTitle:
            // Set before the reset, so pollLobby stops handling events and passes no client to
            // later notices.
            leaving_ = true;
            nav.resetToTitle();
            game_.frontEnd.currentForm = nav.title();
            break;
        case lobby::LobbyEvent::RunUpdateAndQuit: {
            leaving_ = true;
            SystemServices& system = game_.system();
            // Restores the desktop display mode and the system keys before the program ends.
            system.SetDisplayMode(game_.settings.desktopWidth, game_.settings.desktopHeight);
            system.UnlockSystemKeys();
            system.EndProgram();
            break;
        }
        case lobby::LobbyEvent::BannerChanged:
            // show fails for a null picture or one without frames. The flag is then cleared, so
            // showBanner falls back to the still file. The animation starts at nowMs_, the time of
            // the last tick.
            if (game_.lobby.news.bannerAnimated && anigif.show(game_.lobby.news.bannerPicture)) {
                anigif.play(nowMs_);
            } else {
                game_.lobby.news.bannerAnimated = false;
                anigif.stop();
                Picture1.picture = game_.lobby.news.bannerFile;
            }
            showBanner();
            break;
        default:
            break;  // the news box and the guild logo follow the state by themselves
    }
}

void Form1::onTick(std::uint32_t nowMs) {
    // Kept for act, which starts the banner at the last tick's time.
    nowMs_ = nowMs;
    anigif.tick(nowMs);
    syncControls();
}

void Form1::syncControls() {
    const lobby::LobbyState& s = game_.lobby;
    chatMirror_.sync(rtf1, s.chat.lines);
    newsMirror_.sync(rtfnews, s.news.news);
    std::optional<std::size_t> room;
    // The room selection is the index of the current room's name, or nothing when that name is not
    // in the list: rooms {"a", "b"} with current "b" gives 1.
    for (std::size_t i = 0; i < s.chat.rooms.size(); ++i)
        if (s.chat.rooms[i] == s.chat.currentRoom) {
            room = i;
            break;
        }
    SyncList(Combo1, s.chat.rooms, room);
    std::vector<std::string> users;
    // The lists show user names and game lines as text; their selections come from the state.
    for (const auto& u : s.chat.users) users.push_back(u.name);
    SyncList(List2, users, s.chat.selectedUser);
    std::vector<std::string> games;
    for (const auto& g : s.games.lines) games.push_back(g.text);
    SyncList(List1, games, s.games.selectedLine);
}

}  // namespace tv
