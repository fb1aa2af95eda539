// Escape (and so a gamepad's B) on each screen of the game, through the App's turn: it
// presses the button a player means by back, close or cancel, and nothing where the screen
// has none or asks for a choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "inventory/screens/Itv.h"
#include "lobby/screens/Form1.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class EscapeOnScreens;

struct EscapeCase {
    const char* screen;
    void (*open)(EscapeOnScreens&);  // how the screen comes up
    const char* typingIn;            // a text box the player is in when pressing Escape, or null
    const char* pressed;             // the button Escape presses; "" none
    bool closes;                     // whether the screen is gone after it
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.screen; }

class EscapeOnScreens : public testing::HeadlessGame, public ::testing::WithParamInterface<EscapeCase> {
public:
    void open(const char* id, const std::any& argument = {}) {
        app->navigator().open(id, argument);
        turns(1);
    }
    // A click at the middle of a control of an open screen.
    void click(const char* id, const char* control) {
        ui::Screen* s = app->screens().find(id);
        ASSERT_NE(s, nullptr) << id << " is not open";
        ui::Control* c = s->find(control);
        ASSERT_NE(c, nullptr) << id << " has no " << control;
        clickAt(s->rect.x + c->rect.x + c->rect.w / 2, s->rect.y + c->rect.y + c->rect.h / 2);
    }
    void titleButton(const char* control) { click(screen_ids::strt, control); }
    void copyMainQuest(const fs::path& to) {
        fs::create_directories(to.parent_path());
        fs::copy_file(fs::path(SHIPPED_CONTENT_DIR) / "main.qst", to);
    }
    fs::path gameFolderPath() const { return folder; }
    Game& game() { return app->game(); }

    // The lobby as the title's Online button opens it: its login popup comes a moment later.
    Form1& enterLobby() {
        titleButton("mpb");
        turns(10);
        return *app->screens().find<Form1>(screen_ids::Form1);
    }
    void openInLobby(const char* id) { open(id, &enterLobby().client()); }
    void lobbyNotice(lobby::Popup popup) {
        ShowLobbyNotice(game(), &enterLobby().client(), {popup, "The server is not answering."});
        turns(1);
    }
    // Logged in (as far as the screens know) and looking at the listed games.
    void lobbyGames() {
        Form1& lobby = enterLobby();
        app->navigator().close(screen_ids::mppopa);
        app->navigator().enable(screen_ids::Form1);
        lobby.ShowGamesView();
        turns(1);
    }
};

const EscapeCase kCases[] = {
    {screen_ids::strt, [](EscapeOnScreens&) {}, nullptr, "", false},  // Exit ends the game: never on Escape
    {screen_ids::pop, [](EscapeOnScreens& f) { f.game().dispt("Something went wrong."); }, nullptr, "Command1", true},
    {screen_ids::cr, [](EscapeOnScreens& f) { f.titleButton("crb"); }, nullptr, "Image1", true},
    {screen_ids::go, [](EscapeOnScreens& f) { f.open(screen_ids::go); }, nullptr, "Command1", true},
    {screen_ids::mnc,
     [](EscapeOnScreens& f) {
         f.copyMainQuest(f.gameFolderPath() / "main.qst");
         f.titleButton("Command3");
     },
     nullptr, "Command3", true},
    {screen_ids::cust,
     [](EscapeOnScreens& f) {
         f.copyMainQuest(f.gameFolderPath() / "fen" / "fen.qst");
         f.open(screen_ids::cust, (f.gameFolderPath() / "fen" / "fen.qst").string());
     },
     nullptr, "Command3", true},
    {screen_ids::opt, [](EscapeOnScreens& f) { f.titleButton("opb"); }, nullptr, "Image6", true},
    {screen_ids::cntrl,
     [](EscapeOnScreens& f) {
         f.titleButton("opb");
         f.click(screen_ids::opt, "Image2");
     },
     nullptr, "Image6", true},
    {screen_ids::mnu, [](EscapeOnScreens& f) { f.open(screen_ids::mnu); }, nullptr, "Command1", true},
    {screen_ids::lvl, [](EscapeOnScreens& f) { f.open(screen_ids::lvl); }, nullptr, "", false},  // a choice
    {screen_ids::eqp, [](EscapeOnScreens& f) { f.open(screen_ids::eqp); }, nullptr, "Command1", true},
    {screen_ids::itm, [](EscapeOnScreens& f) { f.open(screen_ids::itm); }, nullptr, "Command1", true},
    {screen_ids::itv, [](EscapeOnScreens& f) { f.open(screen_ids::itv, RefusedItem{"You cannot wear that.", 1}); },
     nullptr, "Command1", true},
    {screen_ids::gve, [](EscapeOnScreens& f) { f.open(screen_ids::gve); }, "Text1", "Command2", true},
    {screen_ids::shp, [](EscapeOnScreens& f) { f.open(screen_ids::shp, std::string("smith.shp")); }, nullptr,
     "Command1", true},
    {screen_ids::mppopa, [](EscapeOnScreens& f) { f.enterLobby(); }, "Text1", "Image2", true},
    {screen_ids::Form2, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::Form2); }, "Text1", "Image2", true},
    {screen_ids::hlconnect, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::hlconnect); }, nullptr, "Image2",
     true},
    {screen_ids::hlpo, [](EscapeOnScreens& f) { f.lobbyNotice(lobby::Popup::Hlpo); }, nullptr, "Command1", true},
    {screen_ids::hlpopa, [](EscapeOnScreens& f) { f.lobbyNotice(lobby::Popup::Hlpopa); }, nullptr, "Command1", true},
    {screen_ids::dlpa, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::dlpa); }, nullptr, "Image2", true},
    {screen_ids::Form1, [](EscapeOnScreens& f) { f.lobbyGames(); }, nullptr, "Image13", false},  // back to the chat
    {screen_ids::Form5, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::Form5); }, "Text2", "Command4", true},
    {screen_ids::Form3a, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::Form3a); }, "Text1", "Image2", true},
    {screen_ids::Form6, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::Form6); }, "Text2", "Image2", true},
    {screen_ids::gpa, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::gpa); }, "Text2", "Image2", true},
    {screen_ids::creategame, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::creategame); }, "Text4", "Image2",
     true},
    {screen_ids::gpass, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::gpass); }, "Text2", "Image2", true},
    {screen_ids::mphostpopa, [](EscapeOnScreens& f) { f.openInLobby(screen_ids::mphostpopa); }, nullptr, "Image1",
     true},
};

TEST_P(EscapeOnScreens, PressesTheScreensCloseButton) {
    const EscapeCase& c = GetParam();
    startApp();
    ASSERT_TRUE(turns(5));
    c.open(*this);
    ui::Screen* screen = app->screens().find(c.screen);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(app->screens().focused(), screen) << "the keyboard is elsewhere";
    // Every press of the screen's controls is noted on its way to the control's own handler.
    std::vector<std::string> pressed;
    for (const auto& control : screen->controls())
        if (control->onClick)
            control->onClick = [&pressed, name = control->name(), click = control->onClick] {
                pressed.push_back(name);
                click();
            };
    if (c.typingIn) {
        click(c.screen, c.typingIn);
        ASSERT_EQ(screen->focusedControl(), screen->find(c.typingIn));
        pressed.clear();
    }

    host.key(ui::keys::Escape);
    ASSERT_TRUE(turns(2)) << "the game ended";
    EXPECT_EQ(pressed, std::string(c.pressed).empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.pressed});
    EXPECT_EQ(app->screens().find(c.screen) == nullptr, c.closes);
    EXPECT_EQ(system.ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, EscapeOnScreens, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace tv
