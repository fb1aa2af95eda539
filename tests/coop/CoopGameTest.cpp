// Two whole games in one process meet in the lobby of a real lobby server on loopback,
// one hosts, the other joins, and they play the shipped quest together over the real
// peer transport: the App's own turns, clicks at the screens' pixel positions, the fake
// engine behind the 3D views, one manual clock.
#include <gtest/gtest.h>

#include "CoopTable.h"
#include "inventory/screens/Gve.h"
#include "lobby/screens/GameJoin.h"
#include "lobby/screens/LobbyScreenIds.h"

namespace tv::testing {
namespace {

class CoopGame : public ::testing::TestWithParam<bool>, protected CoopTable {
protected:
    void SetUp() override { seat(GetParam()); }
    void TearDown() override { unseat(); }
};

TEST_P(CoopGame, HostAndJoinerMeetPlayChatGiveAndPart) {
    meetInTheVillage();
    // Each sees the other: ann reads the join line, both avatars stand in the village.
    ASSERT_TRUE(play([&] { return ann->avatar() && bob->avatar() && ann->said("Bob has joined the game."); }, 600))
        << ann->messages();
    EXPECT_EQ(ann->avatar()->file.substr(ann->avatar()->file.rfind('/') + 1), "wara.md2");
    EXPECT_TRUE(ann->avatar()->visible);
    EXPECT_TRUE(bob->game().session.partnerKnown);

    // Bob walks north; ann's avatar of him follows his positions.
    bob->keyEvent(VK_UP, true);
    turns(40);
    bob->keyEvent(VK_UP, false);
    turns(20);
    const LevelRuntimeState& walker = bob->game().level;
    ASSERT_TRUE(play([&] { return ann->avatar()->position.z == walker.playerZ; }, 200));
    EXPECT_EQ(ann->avatar()->position.x, walker.playerX);
    EXPECT_EQ(ann->avatar()->position.y, walker.playerY - 2);

    // Bob goes on to the forest: ann's avatar of him hides; when she follows, each sees the other.
    walkToTheForest(*bob);
    ASSERT_TRUE(play([&] { return ann->avatar() && !ann->avatar()->visible; }, 300));
    walkToTheForest(*ann);
    ASSERT_TRUE(play([&] { return ann->avatar() && ann->avatar()->visible && bob->avatar() && bob->avatar()->visible; },
                     300));

    // Chat both ways.
    ann->gameScreen()->Text2.text = "To the barrow!";
    ann->gameScreen()->Text2.onEnter();
    bob->gameScreen()->Text2.text = "Right behind you";
    bob->gameScreen()->Text2.onEnter();
    ASSERT_TRUE(play([&] { return bob->said("Ann says 'To the barrow!'") && ann->said("Bob says 'Right behind you'"); },
                     300));
    EXPECT_TRUE(ann->said("You say 'To the barrow!'"));

    // Fifty jades to a player holding 80 of 100.
    ann->value(REC_JADES) = 200;
    bob->value(REC_JADES) = 80;
    bob->value(REC_MAX_JADES) = 100;
    ann->click(screen_ids::Form3, "Image4");
    ASSERT_TRUE(play([&] { return ann->screen(screen_ids::gve) != nullptr; }, 50));
    ann->screen<Gve>(screen_ids::gve)->Text1.text = "50";
    ann->click(screen_ids::gve, "Command3");
    ASSERT_TRUE(play([&] { return bob->said("Ann gave you 50 jades but you couldn't carry 30 of them. "); }, 300))
        << bob->messages();
    EXPECT_EQ(bob->value(REC_JADES), 100);
    EXPECT_EQ(ann->value(REC_JADES), 150);
    EXPECT_TRUE(ann->said("You gave 50 jades to Bob"));
    // An item: one of ann's healing potions.
    ann->value(FIRST_HEALTH_POTION) = 2;
    const Single bobsPotions = bob->value(FIRST_HEALTH_POTION);
    ann->screen<Gve>(screen_ids::gve)->List1.select(0);
    ann->click(screen_ids::gve, "Command1");
    ASSERT_TRUE(play([&] { return bob->value(FIRST_HEALTH_POTION) == bobsPotions + 1; }, 300));
    EXPECT_EQ(ann->value(FIRST_HEALTH_POTION), 1);
    ann->click(screen_ids::gve, "Command2");
    turns(2);

    // Bob leaves through the menu: ann reads it, and the game stays listed only while ann plays.
    bob->click(screen_ids::Form3, "Image3");
    ASSERT_TRUE(play([&] { return bob->screen(screen_ids::mnu) != nullptr; }, 50));
    bob->click(screen_ids::mnu, "Command2");
    ASSERT_TRUE(play([&] { return ann->said("Bob has left the game."); }, 600)) << ann->messages();
    EXPECT_EQ(ann->avatar(), nullptr);
    EXPECT_FALSE(bob->game().session.multiplayerActive);

    // Ann leaves through the menu: the game leaves the lobby's list (a third client watches it).
    ScriptedClient& carl = h.join("carl", 0.45f);
    ASSERT_TRUE(play([&] { return carl.sawPrefix("game "); }, 300));
    ann->click(screen_ids::Form3, "Image3");
    ASSERT_TRUE(play([&] { return ann->screen(screen_ids::mnu) != nullptr; }, 50));
    ann->click(screen_ids::mnu, "Command2");
    ASSERT_TRUE(play([&] { return carl.sawPrefix("withdrawn "); }, 600)) << h.logText.str();
    EXPECT_FALSE(ann->game().session.multiplayerActive);
}

// The host is killed while the joiner plays: he reads it, her avatar goes, and the game
// leaves the lobby's list.
TEST_P(CoopGame, AKilledHostIsReadByTheJoinerAndHerGameLeavesTheList) {
    meetInTheVillage();
    ASSERT_TRUE(play([&] { return bob->avatar() != nullptr; }, 600));
    ScriptedClient& carl = h.join("carl", 0.45f);
    ASSERT_TRUE(play([&] { return carl.sawPrefix("game "); }, 300));
    ann->value(REC_HP) = 0;
    ASSERT_TRUE(play([&] { return ann->screen(screen_ids::go) != nullptr; }, 600));
    ASSERT_TRUE(play([&] { return bob->said("Ann was killed and has left the game."); }, 600)) << bob->messages();
    EXPECT_EQ(bob->avatar(), nullptr);
    ASSERT_TRUE(play([&] { return carl.sawPrefix("withdrawn "); }, 600)) << h.logText.str();
}

// A join given up at the character screen leaves the lobby as it was: logging out and
// coming back opens the lobby again (a leftover game flag used to close it at once).
TEST_P(CoopGame, AJoinGivenUpAtTheCharacterScreenLeavesTheLobbyUsable) {
    registerThroughLobby(*ann);
    registerThroughLobby(*bob);
    ann->game().lobby.games.newGameName = "Crypt";
    HostedGame listing(ann->game(), std::make_unique<PosixUdpSocket>());
    ASSERT_TRUE(listing.announce(h.address(), "127.0.0.1", "main.qst", 0));
    lobby::LobbyClient& client = *bob->client();
    ASSERT_TRUE(play([&] { return !client.state().games.lines.empty(); }, 600));
    JoinListedGame(bob->game(), client, 0);
    ASSERT_TRUE(play([&] { return bob->screen(screen_ids::mnc) != nullptr; }, 100));
    EXPECT_TRUE(bob->game().session.multiplayerActive);
    turns(2);
    bob->click(screen_ids::mnc, "Command3");
    turns(2);
    EXPECT_EQ(bob->screen(screen_ids::mnc), nullptr);
    EXPECT_FALSE(bob->game().session.multiplayerActive);
    ASSERT_NE(bob->screen(screen_ids::Form1), nullptr);
    EXPECT_TRUE(bob->screen(screen_ids::Form1)->enabled);

    bob->click(screen_ids::Form1, "Image2");  // log out
    ASSERT_TRUE(play([&] { return bob->screen(screen_ids::Form1) == nullptr; }, 100));
    ASSERT_TRUE(play([&] { return bob->screen(screen_ids::strt) != nullptr; }, 100));
    turns(5);
    bob->click(screen_ids::strt, "mpb");
    ASSERT_TRUE(play([&] { return bob->screen(screen_ids::mppopa) != nullptr; }, 300)) << bob->popupText();
    turns(30);
    EXPECT_NE(bob->screen(screen_ids::Form1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Links, CoopGame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "LossyLink" : "Loopback"; });

}  // namespace
}  // namespace tv::testing
