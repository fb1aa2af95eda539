// The lobby's screens driven as a player would, against a real lobby server on loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LobbyGame.h"
#include "lobby/LobbyClient.h"
#include "lobby/screens/Dlpa.h"
#include "lobby/screens/GuildGameScreens.h"
#include "lobby/screens/GuildPopups.h"
#include "lobby/screens/LobbyScreenParts.h"
#include "server/sign/PackageSigner.h"
#include "start/screens/Pop.h"

namespace tv::testing {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Registers through the login popup's New user and the registration screen.
void Register(LobbyGame& g, const std::string& name) {
    Mppopa& login = g.openLobby();
    g.click(login.Image3);
    auto* form2 = g.screen<Form2>(screen_ids::Form2);
    ASSERT_NE(form2, nullptr);
    g.type(form2->Text1, name);
    g.type(form2->Text2, "pw-" + name);
    g.type(form2->Text3, name + "@example.org");
    g.type(form2->Text4, "North");
    g.click(form2->Command1);
    ASSERT_NE(g.screen(screen_ids::hlconnect), nullptr);
    ASSERT_TRUE(g.h.pump([&] { return g.state().chat.roomJoined; })) << name;
    g.h.settle();
}

TEST(LobbyScreens, RegisterSeeNewsAndBannerThenChatBothWaysWithAccents) {
    LobbyHarness h;
    LobbyGame ann(h), bob(h);
    Register(ann, "ann");
    Register(bob, "bob");

    // Logged in: the popups are gone and the news view shows the page and the banner.
    Form1& lobby = ann.lobby();
    EXPECT_EQ(ann.screen(screen_ids::mppopa), nullptr);
    EXPECT_EQ(ann.screen(screen_ids::hlconnect), nullptr);
    EXPECT_TRUE(lobby.enabled);
    EXPECT_EQ(lobby.view(), Form1::View::News);
    EXPECT_TRUE(lobby.rtfnews.visible);
    EXPECT_FALSE(lobby.rtf1.visible);
    EXPECT_EQ(LobbyGame::Lines(lobby.rtfnews),
              (std::vector<std::string>{"Thornvale News", "The crypt is open."}));
    EXPECT_EQ(lobby.rtfnews.alignment(0), ui::Align::Centre);
    ASSERT_TRUE(h.pump([&] { return lobby.anigif.visible; }));  // decoded off the frame
    EXPECT_TRUE(lobby.anigif.playing());
    std::size_t first = lobby.anigif.shownFrame();
    h.advance(100, 100);
    EXPECT_NE(lobby.anigif.shownFrame(), first);

    // The chat view: the room and both users; ann saw bob come in.
    ann.click(lobby.Image7);
    EXPECT_EQ(lobby.view(), Form1::View::Chat);
    EXPECT_TRUE(lobby.Text1.visible);
    EXPECT_FALSE(lobby.rtfnews.visible);
    ASSERT_GE(lobby.Combo1.count(), 1);
    EXPECT_EQ(lobby.Combo1.itemText(lobby.Combo1.selectedIndex()), "Lobby");
    EXPECT_EQ(lobby.List2.count(), 2);
    EXPECT_TRUE(Has(ann.chatLines(), "bob entered the room. "));

    // A room line with accents, typed and sent with Enter, arrives intact.
    ann.type(lobby.Text1, "Grüße, José!", true);
    EXPECT_EQ(lobby.Text1.text, "");
    ASSERT_TRUE(h.pump([&] { return Has(bob.chatLines(), "ann : Grüße, José!"); }));
    EXPECT_TRUE(Has(ann.chatLines(), "ann : Grüße, José!"));

    // A private line: bob picks ann in the user list.
    Form1& bobLobby = bob.lobby();
    bob.click(bobLobby.Image7);
    for (int i = 0; i < bobLobby.List2.count(); ++i)
        if (bobLobby.List2.item(i).text == "ann") bobLobby.List2.select(i);
    bob.type(bobLobby.Text2, "psst", true);
    ASSERT_TRUE(h.pump([&] { return Has(ann.chatLines(), "|Private| bob : psst"); }));
    EXPECT_TRUE(Has(bob.chatLines(), "|Private| bob to ann : psst"));
    auto sounds = ann.soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "bp.wav"), sounds.end());

    // Control characters never reach the box raw, and a line stays one line.
    bobLobby.Text1.text = "bell\x07tab\x09end";
    bob.type(bobLobby.Text1, "", true);
    ASSERT_TRUE(h.pump([&] {
        auto lines = ann.chatLines();
        return !lines.empty() && lines.back().starts_with("bob : bell");
    }));
    std::string last = ann.chatLines().back();
    EXPECT_TRUE(std::none_of(last.begin(), last.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
        << last;

    // The chat box is drawn on the screen.
    ui::RecordingPainter painter;
    ann.screens.draw(painter);
    EXPECT_TRUE(painter.drewPicture("bg_form1.bmp"));
    bool drawn = false;
    for (const auto& d : painter.draws()) drawn = drawn || d.what.find("José!") != std::string::npos;
    EXPECT_TRUE(drawn);
}

TEST(LobbyScreens, LogOutThenLogInAgainFromTheRememberedName) {
    LobbyHarness h;
    LobbyGame ann(h);
    Register(ann, "ann");
    ann.click(ann.lobby().Image2);  // Log out
    h.settle();
    EXPECT_EQ(ann.screen(screen_ids::Form1), nullptr);
    EXPECT_TRUE(ann.screen(screen_ids::strt)->enabled);

    Mppopa& login = ann.openLobby();
    EXPECT_FALSE(ann.lobby().enabled);
    EXPECT_EQ(ann.lobby().view(), Form1::View::Connecting);
    EXPECT_EQ(login.Text1.text, "ann");
    EXPECT_EQ(login.Combo1Text.text, "Guests");
    EXPECT_EQ(login.Text3.text, "127.0.0.1");

    // An empty password is refused over the popup; OK gives the popup back.
    ann.click(login.Image1);
    h.settle();
    EXPECT_EQ(ann.popupText(screen_ids::hlpo), "You need to enter your Hearthlink password.");
    EXPECT_FALSE(login.enabled);
    ann.click(ann.screen<LobbyMessagePopup>(screen_ids::hlpo)->Command1);
    EXPECT_TRUE(login.enabled);

    // A wrong password: hlpopa, and OK goes back to the login popup.
    ann.type(login.Text2, "wrong");
    ann.click(login.Image1);
    ASSERT_TRUE(h.pump([&] { return !ann.popupText(screen_ids::hlpopa).empty(); }));
    EXPECT_EQ(ann.popupText(screen_ids::hlpopa), "Your password is incorrect.");
    EXPECT_EQ(ann.screen(screen_ids::hlconnect), nullptr);
    ann.click(ann.screen<LobbyMessagePopup>(screen_ids::hlpopa)->Command1);
    EXPECT_TRUE(login.enabled);
    EXPECT_FALSE(ann.lobby().enabled);

    login.Text2.text.clear();
    ann.type(login.Text2, "pw-ann");
    ann.click(login.Image1);
    ASSERT_TRUE(h.pump([&] { return ann.state().chat.roomJoined; }));
    EXPECT_EQ(ann.lobby().view(), Form1::View::News);
    EXPECT_EQ(ann.screen(screen_ids::mppopa), nullptr);

    // Alone in the room: the chat view with an empty chat box is drawn.
    ann.click(ann.lobby().Image7);
    ann.turn();
    EXPECT_TRUE(ann.chatLines() == std::vector<std::string>{""});
    ui::RecordingPainter painter;
    ann.screens.draw(painter);
    EXPECT_TRUE(painter.drewPicture("chat1.bmp") || painter.drewPicture("news1.bmp"));
}

TEST(LobbyScreens, SilenceFromTheServerEndsTheSessionAtTheTitle) {
    LobbyHarness h;
    LobbyGame ann(h);
    Register(ann, "ann");
    // The server stops answering: only the game's turns run while time passes.
    for (int i = 0; i < 70; ++i) {
        h.clock.advance(1000);
        ann.turn();
    }
    EXPECT_EQ(ann.screen(screen_ids::Form1), nullptr);
    auto* pop = ann.screen<Pop>(screen_ids::pop);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Label2.text, "Hearthlink connection lost. Please try reconnecting.");
    EXPECT_EQ(ann.game.frontEnd.currentForm, screen_ids::strt);
}

TEST(LobbyScreens, CancellingTheConnectingPopupOpensTheLobbyAfresh) {
    LobbyHarness h;
    LobbyGame ann(h);
    ann.serveAddressFile = false;  // the address file never comes
    Mppopa& login = ann.openLobby();
    login.Text2.text = "pw";
    login.Text1.text = "ann";
    ann.click(login.Image1);
    auto* connecting = ann.screen<Hlconnect>(screen_ids::hlconnect);
    ASSERT_NE(connecting, nullptr);
    ann.click(connecting->Image2);
    ann.turn();
    EXPECT_EQ(ann.screen(screen_ids::hlconnect), nullptr);
    EXPECT_NE(ann.screen(screen_ids::Form1), nullptr);
    h.advance(200, 50);
    EXPECT_NE(ann.screen(screen_ids::mppopa), nullptr);
    EXPECT_EQ(h.server->loggedInCount(), 0u);
}

class Update : public ::testing::Test {
protected:
    Update() : keys(TempFolder()) {
        std::string error;
        publicKey = sign::MakeKeyPair(keys + "/update.key", error);
        package = keys + "/update.bin";
        Write(package, "#!/bin/sh\necho updated\n");
        EXPECT_TRUE(sign::SignPackage(keys + "/update.key", package, "1.4", error)) << error;
    }
    ~Update() override { std::filesystem::remove_all(keys); }

    // An outdated client logs in; the server names the package.
    void logIn(LobbyGame& g) {
        Mppopa& login = g.openLobby();
        login.Text1.text = "ann";
        login.Text2.text = "pw-ann";
        g.click(login.Image1);
    }
    static void Outdated(server::ServerConfig& c) {
        c.minClientVersion = "1.4";
        c.updatePackage = std::string(kWeb) + "update.bin";
    }

    std::string keys, publicKey, package;
};

TEST_F(Update, AnOutdatedClientStartsTheSignedPackageAndEnds) {
    LobbyHarness h(Outdated);
    LobbyGame g(h, publicKey);
    g.served[std::string(kWeb) + "update.bin"] = package;
    g.served[std::string(kWeb) + "update.bin.sig"] = package + ".sig";
    logIn(g);
    ASSERT_TRUE(h.pump([&] { return g.system.ends > 0; }));
    ASSERT_EQ(g.programs.size(), 1u);
    EXPECT_EQ(g.programs[0], g.folder + "/updates/1.4-update.bin");
    EXPECT_NE(g.screen<Dlpa>(screen_ids::dlpa), nullptr);
}

TEST_F(Update, ABadlySignedPackageIsRefusedWithAMessage) {
    LobbyHarness h(Outdated);
    LobbyGame g(h, publicKey);
    Write(package, "#!/bin/sh\necho altered\n");  // changed after signing
    logIn(g);
    ASSERT_TRUE(h.pump([&] { return g.screen(screen_ids::dlpa) != nullptr; }));
    h.advance(200, 100);
    EXPECT_EQ(g.popupText(screen_ids::hlpo), kOutdatedText);
    g.click(g.screen<LobbyMessagePopup>(screen_ids::hlpo)->Command1);
    // The package and its signature arrive while the update screen shows.
    g.downloader->serve(std::string(kWeb) + "update.bin", package);
    g.downloader->serve(std::string(kWeb) + "update.bin.sig", package + ".sig");
    ASSERT_TRUE(h.pump([&] { return g.popupText(screen_ids::hlpo) == lobby::kUpdateNotVerified; }))
        << g.popupText(screen_ids::hlpo);
    EXPECT_TRUE(g.programs.empty());
    EXPECT_EQ(g.system.ends, 0);
    EXPECT_FALSE(std::filesystem::exists(package));

    // Cancel on the update screen goes back to the title.
    g.click(g.screen<LobbyMessagePopup>(screen_ids::hlpo)->Command1);
    auto* dlpa = g.screen<Dlpa>(screen_ids::dlpa);
    ASSERT_NE(dlpa, nullptr);
    g.click(dlpa->Image2);
    g.turn();
    EXPECT_EQ(g.screen(screen_ids::Form1), nullptr);
    EXPECT_TRUE(g.screen(screen_ids::strt)->enabled);
}

// A 24-bit BMP's headers claiming width x height, followed by `pixelBytes` bytes.
// The lobby's guild buttons: Add guild opens the founding screen and Join guild the
// joining screen, each over the disabled lobby and without opening the guild house (which
// asks the server for the board and members); OK checks what was typed and Cancel hands
// the lobby back. The Guild house button refuses a guest. Every one plays switch.wav.
TEST(LobbyScreens, TheGuildButtonsOpenTheirOwnScreens) {
    LobbyHarness h;
    LobbyGame ann(h);
    RegisterGuildGameScreens(ann.game);
    Register(ann, "ann");
    Form1& lobby = ann.lobby();
    struct Case {
        ui::PictureButton& button;
        const char* screen;
        const char* firstCheck;
    } cases[] = {
        {lobby.Image1, screen_ids::Form3a, "You need to enter a Guild name."},
        {lobby.Image3, screen_ids::Form6, "You need to enter the name of the Guild which you seek to join."},
    };
    for (const auto& c : cases) {
        std::size_t sounds = ann.soundsPlayed().size();
        ann.click(c.button);
        auto* popup = ann.screen<LobbyFormPopup>(c.screen);
        ASSERT_NE(popup, nullptr) << c.screen;
        EXPECT_EQ(ann.screen(screen_ids::Form5), nullptr) << c.screen;
        EXPECT_FALSE(lobby.enabled) << c.screen;
        EXPECT_EQ(ann.soundsPlayed().size(), sounds + 1);
        EXPECT_EQ(ann.soundsPlayed().back(), "switch.wav");

        ann.click(popup->Command1);
        ASSERT_TRUE(h.pump([&] { return ann.popupText(screen_ids::hlpo) == c.firstCheck; })) << c.screen;
        ann.click(ann.screen<LobbyMessagePopup>(screen_ids::hlpo)->Command1);
        ASSERT_EQ(ann.screen<LobbyFormPopup>(c.screen), popup);

        sounds = ann.soundsPlayed().size();
        ann.click(popup->Image2);
        EXPECT_EQ(ann.screen(c.screen), nullptr);
        EXPECT_TRUE(lobby.enabled) << c.screen;
        EXPECT_EQ(ann.soundsPlayed().size(), sounds + 1);
    }

    std::size_t sounds = ann.soundsPlayed().size();
    ann.click(lobby.Image8);
    EXPECT_EQ(ann.screen(screen_ids::Form5), nullptr);
    EXPECT_EQ(ann.soundsPlayed().size(), sounds + 1);
    ASSERT_TRUE(h.pump([&] { return ann.popupText(screen_ids::hlpop) == "You are not signed in as a Guild member."; }));
}

class CountingPainter : public ui::RecordingPainter {
public:
    int textWidth(const ui::FontSpec& font, const std::u32string& text) override {
        ++measured;
        return RecordingPainter::textWidth(font, text);
    }
    int measured = 0;
};

// A line arriving in a full chat box is laid out alone: refilling the box laid out all 500
// lines again, some 35-85 ms a line on the software renderer.
TEST(RichBoxMirror, ANewLineInAFullBoxIsLaidOutAlone) {
    auto line = [](int n) {
        return lobby::RichParagraph{{{"ann : ", lobby::Rgb{255, 0, 0}}, {"line " + std::to_string(n), lobby::Rgb{0, 255, 0}}}};
    };
    ui::RichTextBox box("rtf1", {0, 0, 372, 274});
    box.maxParagraphs = lobby::kMaxRichParagraphs;
    std::deque<lobby::RichParagraph> lines;
    for (int n = 0; n < 500; ++n) lines.push_back(line(n));
    RichBoxMirror mirror;
    CountingPainter painter;
    EXPECT_TRUE(mirror.sync(box, lines));
    box.draw(painter, {0, 0});
    const int whole = painter.measured;
    EXPECT_FALSE(mirror.sync(box, lines));

    for (int n = 500; n < 503; ++n) {
        lines.push_back(line(n));
        lines.pop_front();
        painter.measured = 0;
        EXPECT_TRUE(mirror.sync(box, lines));
        box.draw(painter, {0, 0});
        EXPECT_LT(painter.measured, whole / 10) << n;
    }
    ASSERT_EQ(box.paragraphs().size(), 500u);
    EXPECT_EQ(box.paragraphs().front()[1].text, "line 3");
    EXPECT_EQ(box.paragraphs().back()[1].text, "line 502");

    // Another list altogether (a new guild's board, news) fills the box anew.
    const std::vector<lobby::RichParagraph> other = {line(7), line(8)};
    EXPECT_TRUE(mirror.sync(box, other));
    ASSERT_EQ(box.paragraphs().size(), 2u);
    EXPECT_EQ(box.paragraphs().front()[1].text, "line 7");
}

std::string BmpHeaders(std::int32_t width, std::int32_t height, std::size_t pixelBytes) {
    std::string b = "BM";
    auto put32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<char>(v & 0xff));
        b.push_back(static_cast<char>(v >> 8));
    };
    put32(static_cast<std::uint32_t>(54 + pixelBytes));
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(24);
    for (int i = 0; i < 6; ++i) put32(0);
    return b + std::string(pixelBytes, '\x40');
}

// A banner or logo from the server is checked before the screen decodes it while drawing.
TEST(LobbyPictures, ADownloadedPictureIsCheckedBeforeItIsShown) {
    const auto folder = std::filesystem::temp_directory_path() / ("lobby-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream((folder / name).string(), std::ios::binary) << bytes;
        return (folder / name).string();
    };
    EXPECT_TRUE(DownloadedStillPictureLoads(write("small.bmp", BmpHeaders(4, 2, 24))));
    EXPECT_FALSE(DownloadedStillPictureLoads(write("huge.bmp", BmpHeaders(20000, 20000, 46))));
    EXPECT_FALSE(DownloadedStillPictureLoads(write("text.bmp", "<html>not found</html>")));
    EXPECT_FALSE(DownloadedStillPictureLoads((folder / "missing.bmp").string()));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tv::testing
