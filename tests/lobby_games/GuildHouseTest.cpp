// The guild house and its popups driven by clicks against the real server: founding,
// joining with the right and wrong password, the board, members, the leader's tools and
// the animated logo.
#include <gtest/gtest.h>

#include "LobbySeat.h"
#include "TestWebRoot.h"
#include "lobby/screens/GuildHouse.h"
#include "lobby/screens/GuildPopups.h"
#include "lobby/screens/LobbyScreenIds.h"

namespace tv::testing {
namespace {

bool BoardShows(const GuildHouse& house, const std::string& text) {
    for (const auto& paragraph : house.Text1.paragraphs()) {
        std::string line;
        for (const auto& run : paragraph) line += run.text;
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

int MemberLine(const GuildHouse& house, const std::string& name) {
    for (int i = 0; i < house.List1.count(); ++i)
        if (house.List1.item(i).text.find(name) != std::string::npos) return i;
    return -1;
}

TEST(GuildHouse, FoundJoinPostExpelAndChangeThePassword) {
    LobbyHarness h;
    LobbySeat ann(h, 0.25f), bob(h, 0.35f), cat(h, 0.45f);
    ann.registerAs("ann");
    bob.registerAs("bob");
    cat.registerAs("cat");
    TempWebRoot web;

    // Founding (the lobby's Add guild): a two-letter abbreviation is refused and the popup
    // keeps what was typed.
    auto* found = &ann.open<NewGuildPopup>(screen_ids::Form3a);
    found->Text1.text = "Wolves";
    found->Text2.text = "howl";
    found->Text3.text = "WL";
    // The logo address may name a port; the other fields keep the lobby's key filter.
    EXPECT_TRUE(found->Text4.keyFilter(U':'));
    EXPECT_FALSE(found->Text1.keyFilter(U':') || found->Text4.keyFilter(U'|'));
    found->Text4.text = "127.0.0.1:8080/guild.gif";
    ann.click(*found, found->Command1);
    EXPECT_TRUE(ann.noticed("You need to enter a 3 character Guld abbreviation."));
    ASSERT_EQ(ann.find<NewGuildPopup>(screen_ids::Form3a), found);
    EXPECT_EQ(found->Text1.text, "Wolves");
    found->Text3.text = "WLV";
    ann.click(*found, found->Command1);
    EXPECT_EQ(ann.find(screen_ids::Form3a), nullptr);
    ASSERT_TRUE(h.pump([&] { return ann.noticed("Guild has been succefully registered."); }));

    // Joining (the lobby's Join guild): the wrong password, then the right one.
    for (const char* password : {"growl", "howl"}) {
        auto* join = &bob.open<JoinGuildPopup>(screen_ids::Form6);
        join->Text1.text = "Wolves";
        join->Text2.text = password;
        bob.click(*join, join->Command1);
        EXPECT_EQ(bob.find(screen_ids::Form6), nullptr);
    }
    ASSERT_TRUE(h.pump([&] {
        return bob.noticed("Guild password is incorrect.") && bob.noticed("You have successfully joined the Guild.");
    }));

    // The leader's house: tools, members, the board and the animated logo.
    ann.downloader.serve("127.0.0.1:8080/guild.gif", web.guildLogo());
    ann.loginAs("ann", "Wolves");
    bob.loginAs("bob", "Wolves");
    GuildHouse& leaderHouse = ann.open<GuildHouse>(screen_ids::Form5);
    EXPECT_EQ(leaderHouse.Label2.text, "Wolves");
    EXPECT_TRUE(leaderHouse.Image1.visible && leaderHouse.Command2.visible);
    EXPECT_EQ(leaderHouse.List1.rect.h, 173);
    ASSERT_TRUE(h.pump([&] { return leaderHouse.List1.count() == 2 && leaderHouse.anigif.visible; }));
    EXPECT_TRUE(leaderHouse.Shape1.visible);
    std::size_t firstFrame = leaderHouse.anigif.shownFrame();
    h.advance(300, 20);
    EXPECT_NE(leaderHouse.anigif.shownFrame(), firstFrame);

    // The server takes the same request within 3 s for a network repeat.
    h.advance(3500);
    leaderHouse.Text2.text = "Hunt at dusk";
    ann.click(leaderHouse, leaderHouse.Command1);
    EXPECT_TRUE(leaderHouse.Text2.text.empty());
    ASSERT_TRUE(h.pump([&] { return BoardShows(leaderHouse, "Hunt at dusk"); }));
    EXPECT_TRUE(BoardShows(leaderHouse, "By:ann"));

    // A member sees the board but not the leader's tools.
    GuildHouse& memberHouse = bob.open<GuildHouse>(screen_ids::Form5);
    ASSERT_TRUE(h.pump([&] { return BoardShows(memberHouse, "Hunt at dusk"); }));
    EXPECT_FALSE(memberHouse.Image1.visible || memberHouse.Command2.visible);
    EXPECT_EQ(memberHouse.List1.rect.h, 218);

    // Leave hands the lobby back (and the house is asked for fresh at its next opening).
    bob.click(memberHouse, memberHouse.Command4);
    EXPECT_EQ(bob.find(screen_ids::Form5), nullptr);

    // Expel with nobody selected does nothing; with bob selected he is out of the guild and the lobby.
    leaderHouse.List1.select(-1);
    std::size_t sounds = ann.t.soundsPlayed().size();
    ann.click(leaderHouse, leaderHouse.Command2);
    EXPECT_EQ(ann.t.soundsPlayed().size(), sounds);
    int bobLine = MemberLine(leaderHouse, "bob");
    ASSERT_GE(bobLine, 0);
    leaderHouse.List1.select(bobLine);
    h.advance(3500);
    ann.click(leaderHouse, leaderHouse.Command2);
    ASSERT_TRUE(h.pump([&] { return leaderHouse.List1.count() == 1 && !bob.client.connection().loggedIn; }));

    // A new password: empty is refused; the new one lets the next member in.
    ann.click(leaderHouse, leaderHouse.Image1);
    auto* gpa = ann.find<GuildPasswordPopup>(screen_ids::gpa);
    ASSERT_NE(gpa, nullptr);
    ann.click(*gpa, gpa->Command1);
    EXPECT_TRUE(ann.noticed("You need to enter a new Guild password."));
    gpa->Text2.text = "moonrise";
    sounds = ann.t.soundsPlayed().size();
    ann.click(*gpa, gpa->Command1);
    EXPECT_EQ(ann.find(screen_ids::gpa), nullptr);
    EXPECT_EQ(ann.t.soundsPlayed().size(), sounds + 2);  // the click, then the password sent
    EXPECT_TRUE(leaderHouse.enabled);
    // The new password's hash is made on the server's own threads.
    ASSERT_TRUE(h.pump([&] { return h.logText.str().find("Wolves has a new password") != std::string::npos; }));
    ASSERT_TRUE(cat.client.guild().joinGuild("Wolves", "moonrise"));
    ASSERT_TRUE(h.pump([&] { return cat.noticed("You have successfully joined the Guild."); }));
}

}  // namespace
}  // namespace tv::testing
