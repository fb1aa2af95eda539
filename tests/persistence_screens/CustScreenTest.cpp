// The custom quest's screen: its header on show, New and Load into the quest's folders,
// the wrong-quest message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../start/TempFolder.h"
#include "character/NodeStart.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "persistence/SavedGame.h"
#include "persistence/screens/Cust.h"
#include "persistence/screens/PersistenceScreens.h"
#include "quest/screens/GameScreenIds.h"
#include "start/DataFolders.h"
#include "start/screens/Pop.h"
#include "start/screens/Strt.h"
#include "support/TestGame.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// The fixture is a game folder holding the main content and a "fen" quest that has only five
// sub-folders. fen.qst is a short header whose start node is bog.lvl; the tests expect it to give
// a jades start value of 7 and a heading of 90. Strt is opened at the start of every test.
class CustScreen : public ::testing::Test, protected TestGame {
protected:
    void SetUp() override {
        fs::copy_file(std::string(MAIN_CONTENT) + "items.dat", folder.path / "items.dat");
        fs::copy_file(std::string(MAIN_CONTENT) + "main.qst", folder.path / "main.qst");
        folder.write("tvc.dat", "\"\"\r\n");
        settings.dataFolder = folder.folder();
        settings.userFolders = UserFolders{folder.folder(), folder.folder()};
        SetDataFolders(settings);
        fs::create_directories(questFolder());
        for (const char* sub : {"lvl", "3d", "cut", "snd", "scr"}) fs::create_directories(questFolder() + sub);
        std::ofstream(questFolder() + "fen.qst", std::ios::binary)
            << "\"The Fen\"\r\n\"A short walk in the marsh.\"\r\n\"bog.lvl\"\r\n#FALSE#\r\n"
               "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n37\r\n66\r\n"
               "1\r\n2\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n50\r\n50\r\n7\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
               "1\r\n2\r\n3\r\n90\r\n";
        RegisterPersistenceScreens(game);
        // The factory for the cc screen keeps the NodeStart it is opened with, so the tests can
        // check what New passed on.
        navigator.registerScreen(screen_ids::cc, [this](const std::any& start) {
            ccStart = std::any_cast<NodeStart>(start);
            return std::make_unique<ui::Screen>(screen_ids::cc, ui::Rect{0, 0, 640, 480});
        });
        strt = navigator.open<Strt>(screen_ids::strt);
    }
    std::string questFolder() const { return folder.folder() + "fen/"; }
    // choose preloads the file dialog with the full path and the file name after the last '/'. It
    // then clicks Strt's Command2, which is expected to open Cust.
    Cust& choose(const std::string& path) {
        dialogs.answer = {path, path.substr(path.rfind('/') + 1)};
        click(*strt, strt->Command2);
        Cust* cust = screens.find<Cust>(screen_ids::cust);
        EXPECT_NE(cust, nullptr);
        return *cust;
    }
    // click sends MouseDown and then MouseUp at the control's centre in screen coordinates. For
    // example, a screen at x 100 with a control at x 20 of width 40 is clicked at x 140.
    // collectUnloaded then removes any screens the click closed before the test looks for them.
    void click(ui::Screen& s, const ui::Control& c) {
        ui::InputEvent e;
        e.pos = {s.rect.x + c.rect.x + c.rect.w / 2, s.rect.y + c.rect.y + c.rect.h / 2};
        e.kind = ui::InputEvent::Kind::MouseDown;
        screens.handleInput(e);
        e.kind = ui::InputEvent::Kind::MouseUp;
        screens.handleInput(e);
        screens.collectUnloaded();
    }
    // started holds indices into loaded; the result is empty when no sound has been started.
    std::string lastSoundPath() const { return audio.started.empty() ? "" : audio.loaded[audio.started.back()]; }
    std::string popupText() {
        Pop* pop = screens.find<Pop>("pop");
        return pop ? pop->Label2.text : "";
    }

    TempFolder folder{"tv_cust_screen"};
    Strt* strt = nullptr;
    NodeStart ccStart;
};

// Opening Cust disables Strt and already sets questFile and gameFolder. Close removes Cust and
// enables Strt again.
TEST_F(CustScreen, ShowsTheQuestsTitleAndDescriptionAndCloseGoesBack) {
    Cust& cust = choose(questFolder() + "fen.qst");
    EXPECT_FALSE(strt->enabled);
    EXPECT_EQ(cust.Label1.text, "The Fen");
    EXPECT_EQ(cust.Label3.text, "The Fen");
    EXPECT_EQ(cust.Label2.text, "A short walk in the marsh.");
    EXPECT_EQ(cust.Label4.text, "A short walk in the marsh.");
    EXPECT_EQ(cust.rect.w, 238);
    EXPECT_EQ(character.questFile, "fen.qst");
    EXPECT_EQ(settings.folders.gameFolder, questFolder() + "fen.qst");
    EXPECT_EQ(game.frontEnd.currentForm, "cust");

    click(cust, cust.Command3);
    EXPECT_EQ(screens.find(screen_ids::cust), nullptr);
    EXPECT_TRUE(strt->enabled);
}

TEST_F(CustScreen, NewPointsEveryFolderAndTheSoundsAtTheQuestAndStartsCreation) {
    Cust& cust = choose(questFolder() + "fen.qst");
    // New closes Cust, hides Strt and opens cc at bog.lvl. Sub-folders the quest has point at the
    // quest, while dlg, which it lacks, stays the game folder's. A sound played afterwards loads
    // from the quest's snd folder.
    click(cust, cust.Command1);
    EXPECT_EQ(screens.find(screen_ids::cust), nullptr);
    EXPECT_FALSE(strt->visible);
    EXPECT_EQ(ccStart.node, "bog.lvl");
    EXPECT_EQ(ccStart.heading, 90);
    EXPECT_EQ(character.items[REC_JADES].value, 7);  // a start value of the header
    EXPECT_EQ(settings.folders.levelFolder, questFolder() + "lvl/");
    EXPECT_EQ(settings.folders.cutFolder, questFolder() + "cut/");
    EXPECT_EQ(settings.folders.soundFolder, questFolder() + "snd/");
    EXPECT_EQ(settings.folders.dialogFolder, folder.folder() + "dlg/");  // the quest has none of its own
    sound.PlaySound("hit.wav");
    EXPECT_EQ(lastSoundPath(), questFolder() + "snd/hit.wav");

    // Back at the title every folder, the sounds' too, is the game folder's again.
    navigator.resetToTitle();
    EXPECT_EQ(settings.folders.cutFolder, folder.folder() + "cut/");
    sound.PlaySound("click.wav");
    EXPECT_EQ(lastSoundPath(), folder.folder() + "snd/click.wav");
}

// The save names "Fen.qst" but the quest in play is "fen.qst", so Load refuses it with the popup.
// Cust stays open and no folder is pointed at the quest. The load dialog opens in the saves
// folder.
TEST_F(CustScreen, LoadRefusesASaveOfAnotherQuestWithTheWrongQuestMessage) {
    SavedGame save;
    save.character.questFile = "Fen.qst";  // letter case matters
    save.character.resumeNode = "bog.lvl";
    ASSERT_TRUE(WriteSavedGameFile(folder.file("other.tvs"), save));
    Cust& cust = choose(questFolder() + "fen.qst");
    dialogs.answer = {folder.file("other.tvs"), "other.tvs"};
    click(cust, cust.Command2);
    EXPECT_EQ(dialogs.last.title, "Open Thornvale Save");
    EXPECT_EQ(dialogs.last.filter, "Thornvale Save (*.tvs)|*.tvs");
    EXPECT_EQ(dialogs.last.folder, folder.folder() + "saves/");
    EXPECT_EQ(popupText(), "You need to run the Fen.qst quest to play this saved game!");
    EXPECT_NE(screens.find(screen_ids::cust), nullptr);
    EXPECT_EQ(settings.folders.levelFolder, folder.folder() + "lvl/");
}

TEST_F(CustScreen, AnUnreadableHeaderIsNamedAndLeavesOnlyClose) {
    std::ofstream(questFolder() + "short.qst", std::ios::binary) << "\"Short\"\r\n";
    Cust& cust = choose(questFolder() + "short.qst");
    EXPECT_NE(popupText().find("short.qst, line 2"), std::string::npos) << popupText();
    click(*screens.find("pop"), *screens.find("pop")->find("Command1"));
    click(cust, cust.Command1);
    click(cust, cust.Command2);
    EXPECT_EQ(ccStart.node, "");
    EXPECT_EQ(dialogs.shown, 1);  // only the quest's own dialog
    click(cust, cust.Command3);
    EXPECT_TRUE(strt->enabled);
}

// Chosen for a co-op game (hosting: over the quest choice; joining: over the lobby), an
// unreadable quest gives the set-up up and the lobby says so.
TEST_F(CustScreen, AnUnreadableQuestInACoopSetUpReturnsToTheLobbyWithItsMessage) {
    std::ofstream(questFolder() + "short.qst", std::ios::binary) << "\"Short\"\r\n";
    // Form1 and mphostpopa are registered as plain screens so that a lobby, and when hosting a
    // host popup above it, can be opened.
    for (const char* id : {screen_ids::Form1, screen_ids::mphostpopa})
        navigator.registerScreen(id, [id](const std::any&) { return std::make_unique<ui::Screen>(id, ui::Rect{0, 0, 9, 9}); });
    for (bool hosting : {true, false}) {
        SCOPED_TRACE(hosting ? "hosting" : "joining");
        ui::Screen* lobby = navigator.open(screen_ids::Form1);
        if (hosting) navigator.open(screen_ids::mphostpopa);
        screens.setEnabled(*lobby, false);
        game.session.multiplayerActive = true;
        game.session.hostingGame = hosting;
        game.lobby.notices.clear();

        // Cust is opened straight with a quest path, as the co-op set-up does. It closes itself
        // and the host popup, enables the lobby again and turns multiplayer off. Instead of a
        // popup it leaves exactly one Hlpop notice for the lobby.
        navigator.open(screen_ids::cust, questFolder() + "short.qst");
        screens.collectUnloaded();
        EXPECT_EQ(screens.find(screen_ids::cust), nullptr);
        EXPECT_EQ(screens.find(screen_ids::mphostpopa), nullptr);
        EXPECT_TRUE(lobby->enabled);
        EXPECT_FALSE(game.session.multiplayerActive);
        EXPECT_EQ(popupText(), "");
        ASSERT_EQ(game.lobby.notices.size(), 1u);
        EXPECT_EQ(game.lobby.notices.front().popup, lobby::Popup::Hlpop);
        EXPECT_EQ(game.lobby.notices.front().text, "Error loading Quest.");
    }
}

}  // namespace
}  // namespace tv
