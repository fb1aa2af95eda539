// Creating, listing, joining and withdrawing a game through the screens, against the real
// server: the new-game popup, the quest choice, the hosted game on the in-game socket,
// the game's password at a second client.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "LobbySeat.h"
#include "lobby/screens/GameJoin.h"
#include "lobby/screens/GamePopups.h"
#include "lobby/screens/HostedGame.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "start/screens/Pop.h"

namespace tv::testing {
namespace {

TEST(GameScreens, CreateListJoinWithThePasswordAndWithdraw) {
    // A game is withdrawn after 30 s without keep-alive, so 50 s prove the keep-alive.
    LobbyHarness h([](server::ServerConfig& c) { c.gameTimeoutMs = 30000; });
    LobbySeat ann(h, 0.25f), bob(h, 0.35f);
    ann.registerAs("ann");
    bob.registerAs("bob");

    // A guest's new game cannot be kept for a guild; an empty name is refused.
    auto& create = ann.open<CreateGamePopup>(screen_ids::creategame);
    EXPECT_FALSE(create.Combo1.enabled);
    EXPECT_EQ(create.Combo1.itemText(create.Combo1.selectedIndex()), "No");
    EXPECT_EQ(create.Combo2.itemText(create.Combo2.selectedIndex()), "56 kbps");
    ann.click(create, create.Command1);
    EXPECT_TRUE(ann.noticed("You need to enter a name for your game."));
    create.Text4.text = "Swamp run";
    create.Text1.text = "s3cret";
    create.Combo2.select(2);
    ann.click(create, create.Command1);
    EXPECT_EQ(ann.find(screen_ids::creategame), nullptr);
    auto* choice = ann.find<QuestChoicePopup>(screen_ids::mphostpopa);
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(ann.t.game.session.multiplayerActive && ann.t.game.session.hostingGame);

    // What the game loader does once the session is open: announce it on the in-game socket.
    HostedGame hosted(ann.t.game, std::make_unique<PosixUdpSocket>());
    ASSERT_TRUE(hosted.announce(h.address(), "127.0.0.1", "main.qst", 0));
    ASSERT_TRUE(h.pump([&] { return !bob.state().games.lines.empty() && hosted.hostedGameNumber(); }));
    EXPECT_EQ(bob.state().games.lines.front().text, "- Swamp run | Host: ann | main.qst | Pass | ISDN");
    EXPECT_TRUE(hosted.keepAliveRunning());
    h.advance(50000);
    ASSERT_EQ(bob.state().games.lines.size(), 1u);

    // Joining asks for the password: a wrong one is told, a cancel says nothing, the right
    // one hands over to the main quest's character screen.
    struct Attempt {
        const char* typed;  // null: Cancel
        const char* notice;
    } attempts[] = {{"S3cret", "Incorrect game password."}, {nullptr, nullptr}, {"s3cret", nullptr}};
    for (const Attempt& a : attempts) {
        std::size_t before = bob.notices();
        JoinListedGame(bob.t.game, bob.client, 0);
        auto* gpass = bob.find<GamePasswordPopup>(screen_ids::gpass);
        ASSERT_NE(gpass, nullptr);
        if (a.typed) {
            gpass->Text2.text = a.typed;
            bob.click(*gpass, gpass->Command1);
        } else {
            bob.click(*gpass, gpass->Image2);
        }
        EXPECT_EQ(bob.find(screen_ids::gpass), nullptr);
        if (a.notice) {
            ASSERT_EQ(bob.notices(), before + 1);
            EXPECT_EQ(bob.state().notices.back().text, a.notice);
        } else {
            EXPECT_EQ(bob.notices(), before);
        }
    }
    EXPECT_EQ(bob.handedOver, screen_ids::mnc);
    EXPECT_TRUE(bob.t.game.session.multiplayerActive);
    EXPECT_FALSE(bob.t.game.session.hostingGame);

    // The game ends: it is withdrawn from every list.
    hosted.end();
    ASSERT_TRUE(h.pump([&] { return bob.state().games.lines.empty(); }));
    EXPECT_FALSE(hosted.isOpen());

    // The quest choice hands over too, and stays beneath for the character screen's Close.
    ann.click(*choice, choice->Command3);
    EXPECT_NE(ann.find(screen_ids::mphostpopa), nullptr);
    EXPECT_EQ(ann.handedOver, screen_ids::mnc);
    EXPECT_TRUE(ann.t.game.session.multiplayerActive && ann.t.game.session.hostingGame);
}

TEST(GameScreens, CustomQuestChoiceRefusesTheMainQuestAndJoinNeedsTheGamesQuestFile) {
    LobbyHarness h;
    LobbySeat ann(h, 0.25f), bob(h, 0.35f);
    ann.registerAs("ann");
    bob.registerAs("bob");

    auto& create = ann.open<CreateGamePopup>(screen_ids::creategame);
    create.Text4.text = "Crypt";
    ann.click(create, create.Command1);
    auto* choice = ann.find<QuestChoicePopup>(screen_ids::mphostpopa);
    ASSERT_NE(choice, nullptr);
    // The game folder's own main quest, not any file of that name.
    const std::filesystem::path gameFolder =
        std::filesystem::temp_directory_path() / ("tv_lobby_main_quest_" + std::to_string(::getpid()));
    std::filesystem::create_directories(gameFolder);
    std::ofstream(gameFolder / "main.qst") << "x";
    ann.t.game.settings.dataFolder = gameFolder.string() + "/";
    ann.t.dialogs.answer = ui::FileChoice{(gameFolder / "Main.qst").string(), "Main.qst"};
    ann.click(*choice, choice->Command2);
    std::filesystem::remove_all(gameFolder);
    auto* pop = ann.t.screens.find<Pop>(screen_ids::pop);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Label2.text, "Please run the Main Quest throught its own menu");
    ASSERT_NE(ann.find(screen_ids::mphostpopa), nullptr);

    HostedGame hosted(ann.t.game, std::make_unique<PosixUdpSocket>());
    ASSERT_TRUE(hosted.announce(h.address(), "127.0.0.1", "crypt.qst", 0));
    ASSERT_TRUE(h.pump([&] { return !bob.state().games.lines.empty(); }));

    // The file dialog offers only the game's quest file; another (or none) is refused.
    for (const char* chosen : {"", "other.qst"}) {
        bob.t.dialogs.answer = ui::FileChoice{*chosen ? std::string("/q/") + chosen : "", chosen};
        JoinListedGame(bob.t.game, bob.client, 0);
        EXPECT_EQ(bob.t.dialogs.last.filter, "Thornvale Quest File (crypt.qst)|crypt.qst");
        EXPECT_EQ(bob.state().notices.back().text, "You need choose the proper Quest File for this game.");
        EXPECT_TRUE(bob.handedOver.empty());
    }
    bob.t.dialogs.answer = ui::FileChoice{"/q/crypt.qst", "crypt.qst"};
    JoinListedGame(bob.t.game, bob.client, 0);
    EXPECT_EQ(bob.handedOver, screen_ids::cust);
    EXPECT_EQ(bob.handedOverQuest, "/q/crypt.qst");
    EXPECT_EQ(bob.t.character.questFile, "crypt.qst");
}

}  // namespace
}  // namespace tv::testing
