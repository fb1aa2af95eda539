// Guilds, the guild house and hosted games, between real clients and the server.
#include <gtest/gtest.h>

#include "LobbyHarness.h"
#include "lobby/GameServerLink.h"

namespace tv::testing {
namespace {

// Registers the named user with password passwordOf(name), lets the registration reply log it in
// under Guests, and waits for the room list; draw seeds the client id the lobby draws.
ScriptedClient& Join(LobbyHarness& h, const std::string& name, float draw) { return h.join(name, draw); }

// Logs out and in again under a guild, as the login popup would.
void Relogin(LobbyHarness& h, ScriptedClient& c, const std::string& guild, const std::string& name, float draw) {
    // The local flag is cleared by hand because nothing here waits for the server to confirm the
    // logout; settle then lets the logout arrive before the new login is sent.
    lobby::request::Logout(c.lobby);
    c.lobby.loggedIn = false;
    h.settle();
    // Clearing events means the sawPrefix("login ") wait below can only match the new login's
    // reply. An ASSERT failing in this void helper returns from the helper only, so the calling
    // test carries on.
    c.events.clear();
    c.loginAs(guild, name, LobbyHarness::passwordOf(name), draw);
    ASSERT_TRUE(h.pump([&] { return c.sawPrefix("login "); }));
    h.settle();
}

// The guild name is matched regardless of case (founding "wolves" gives 1), and so is the tag
// ("wlv" gives 3). Founding "Guests" gives 2. A wrong guild password gives 1, a repeat join in
// other case gives 2, and an unknown guild gives 3.
TEST(GuildConversation, FoundJoinPostAndExpel) {
    LobbyHarness h;
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ScriptedClient& bob = Join(h, "bob", 0.35f);
    ScriptedClient& cat = Join(h, "cat", 0.45f);

    struct Step {
        ScriptedClient* who;
        std::function<void()> act;
        const char* reply;
    } steps[] = {
        {&ann, [&] { lobby::request::FoundGuild(ann.lobby, "Wolves", "howl", "WLV", "127.0.0.1:8080/wolf.gif"); }, "found-guild 0"},
        {&bob, [&] { lobby::request::FoundGuild(bob.lobby, "wolves", "x", "ABC", ""); }, "found-guild 1"},
        {&bob, [&] { lobby::request::FoundGuild(bob.lobby, "Bears", "x", "wlv", ""); }, "found-guild 3"},
        {&bob, [&] { lobby::request::FoundGuild(bob.lobby, "Guests", "x", "GST", ""); }, "found-guild 2"},
        {&bob, [&] { lobby::request::JoinGuild(bob.lobby, "Wolves", "bark"); }, "join-guild 1"},
        {&bob, [&] { lobby::request::JoinGuild(bob.lobby, "Wolves", "howl"); }, "join-guild 0"},
        {&bob, [&] { lobby::request::JoinGuild(bob.lobby, "WOLVES", "howl"); }, "join-guild 2"},
        {&bob, [&] { lobby::request::JoinGuild(bob.lobby, "Owls", "howl"); }, "join-guild 3"},
    };
    // Each step clears the actor's events, sends the request, waits for any event, and then
    // requires exactly one event, equal to the expected reply.
    for (auto& step : steps) {
        step.who->events.clear();
        step.act();
        // Streaming the expected reply names the step whose wait timed out.
        EXPECT_TRUE(h.pump([&] { return !step.who->events.empty(); })) << step.reply;
        EXPECT_EQ(step.who->events, std::vector<std::string>{step.reply});
    }

    // A guild is used from the next login on; the leader flag comes with it.
    Relogin(h, ann, "Wolves", "ann", 0.26f);
    // ann founded Wolves, so logging in under it marks her leader.
    EXPECT_TRUE(ann.saw("leader true"));
    // The guild's logo follows once the store has looked the guild up.
    EXPECT_TRUE(h.pump([&] { return ann.saw("download 127.0.0.1:8080/wolf.gif 4"); }));
    // The lowercase guild name still logs bob in under Wolves, as a plain member.
    Relogin(h, bob, "wolves", "bob", 0.36f);
    EXPECT_TRUE(bob.saw("leader false"));
    // cat never joined Wolves, so this login is refused with code 2 and cat stays logged out; the
    // logged-in count below relies on that.
    Relogin(h, cat, "Wolves", "cat", 0.46f);
    EXPECT_TRUE(cat.saw("login 2 0 0"));

    // The board: post, then read back.
    ann.events.clear();
    // The double quotes in the post come back as pairs of single quotes.
    lobby::request::PostBoard(ann.lobby, "Wolves", "Hunt at dusk: bring \"torches\"");
    lobby::request::RequestBoard(ann.lobby, "Wolves");
    // Waiting for the "board ann" line, then requiring exactly two events, proves the reply is the
    // clear plus this one post.
    ASSERT_TRUE(h.pump([&] { return ann.sawPrefix("board ann"); }));
    EXPECT_EQ(ann.events.front(), "board-cleared");
    ASSERT_EQ(ann.events.size(), 2u);
    EXPECT_TRUE(ann.events[1].ends_with(" | Hunt at dusk: bring ''torches''")) << ann.events[1];

    // The member list comes last-first, so the client's list reads in name order.
    ann.events.clear();
    lobby::request::RequestMembers(ann.lobby, "Wolves");
    ASSERT_TRUE(h.pump([&] { return ann.events.size() == 3; }));
    EXPECT_EQ(ann.events[0], "members-cleared");
    EXPECT_TRUE(ann.events[1].starts_with("member bob ")) << ann.events[1];
    EXPECT_TRUE(ann.events[1].ends_with(" Member Online"));
    EXPECT_TRUE(ann.events[2].starts_with("member ann ")) << ann.events[2];
    EXPECT_TRUE(ann.events[2].ends_with(" Leader Online"));
    // substr(11) skips "member bob " (7 + 4 characters), so stoi reads the member number that
    // follows.
    std::int32_t bobId = std::stoi(ann.events[1].substr(11));

    // Someone who does not lead cannot expel; the leader can.
    lobby::request::Expel(bob.lobby, "Wolves", 1);
    h.settle();
    EXPECT_EQ(h.server->loggedInCount(), 2u);  // ann and bob: cat was refused
    // The leader expels by member number. bob's onExpelled closes its lobby socket, and the count
    // falls to 1.
    lobby::request::Expel(ann.lobby, "Wolves", bobId);
    ASSERT_TRUE(h.pump([&] { return bob.saw("expelled"); }));
    EXPECT_EQ(h.server->loggedInCount(), 1u);
    // onExpelled closed the socket, so bob binds a fresh port before trying again. As a former
    // member he now gets the refused code 2.
    bob.lobby.bind(0);
    bob.events.clear();
    bob.loginAs("Wolves", "bob", LobbyHarness::passwordOf("bob"), 0.37f);
    EXPECT_TRUE(h.pump([&] { return bob.saw("login 2 0 0"); }));

    // A new guild password: the old one stops working.
    lobby::request::GuildPassword(ann.lobby, "Wolves", "moon");
    // settle lets the new password be stored before cat tries the old one.
    h.settle();
    // cat's login under Wolves failed earlier, so it logs in under Guests to have a session again.
    Relogin(h, cat, "Guests", "cat", 0.47f);
    cat.events.clear();
    lobby::request::JoinGuild(cat.lobby, "Wolves", "howl");
    ASSERT_TRUE(h.pump([&] { return !cat.events.empty(); }));
    EXPECT_EQ(cat.events.back(), "join-guild 1");
    lobby::request::JoinGuild(cat.lobby, "Wolves", "moon");
    ASSERT_TRUE(h.pump([&] { return cat.saw("join-guild 0"); }));
    // Neither guild password may appear anywhere in the server log.
    EXPECT_EQ(h.logText.str().find("moon"), std::string::npos);
    EXPECT_EQ(h.logText.str().find("howl"), std::string::npos);
}

// With 5 posts a minute allowed, a burst of 20 keeps only 5; the 12 s advance (60 s / 5) frees
// room for exactly one more.
TEST(GuildConversation, OneMemberCannotFloodTheBoard) {
    LobbyHarness h([](server::ServerConfig& c) { c.boardPostsPerMinute = 5; });
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    lobby::request::FoundGuild(ann.lobby, "Wolves", "howl", "WLV", "");
    ASSERT_TRUE(h.pump([&] { return ann.saw("found-guild 0"); }));
    Relogin(h, ann, "Wolves", "ann", 0.26f);
    // Counts lines starting "board " (with a space), so "board-cleared" is not counted.
    auto boardSize = [&] {
        ann.events.clear();
        lobby::request::RequestBoard(ann.lobby, "Wolves");
        EXPECT_TRUE(h.pump([&] { return ann.saw("board-cleared"); }));
        h.settle();
        return std::count_if(ann.events.begin(), ann.events.end(), [](auto& e) { return e.starts_with("board "); });
    };
    for (int i = 0; i < 20; ++i) lobby::request::PostBoard(ann.lobby, "Wolves", "spam " + std::to_string(i));
    h.settle();
    EXPECT_EQ(boardSize(), 5);
    h.clock.advance(12'000);  // one more post a 12 s
    lobby::request::PostBoard(ann.lobby, "Wolves", "later");
    h.settle();
    EXPECT_EQ(boardSize(), 6);
}

// The host closes its lobby socket and announces over the in-game link. The harness polls that
// link every round, so keep-alives flow while time is advanced.
TEST(GameConversation, CreateKeepAliveAndWithdraw) {
    LobbyHarness h;
    ScriptedClient& ann = Join(h, "ann", 0.25f);
    ScriptedClient& bob = Join(h, "bob", 0.35f);

    // The host logs out of the lobby and announces its game over the in-game socket.
    lobby::request::Logout(ann.lobby);
    ann.lobby.loggedIn = false;
    ann.lobby.close();
    auto host = std::make_unique<AnnouncedGame>(h);
    lobby::request::CreateGame(host->link, {"Swamp run", "", "127.0.0.1", "1", "ISDN", "main.qst", "Guests", "ann"});
    // Both conditions matter: the host must have its game number and bob must have heard the
    // listing.
    ASSERT_TRUE(h.pump([&] { return host->link.hostedGameNumber().has_value() && bob.sawPrefix("game "); }));
    std::string number = std::to_string(*host->link.hostedGameNumber());
    // The whole listing line is compared, double space included.
    EXPECT_TRUE(bob.saw("game " + number + " Swamp run 127.0.0.1 1 ISDN main.qst  Guests ann"));

    // Keep-alives every 20 s keep it listed well past a minute; a newcomer gets the list.
    h.advance(150'000, 5000);
    // cat logs in after the game was announced and still gets it in the list it receives at login.
    ScriptedClient& cat = Join(h, "cat", 0.45f);
    EXPECT_TRUE(cat.saw("game " + number + " Swamp run 127.0.0.1 1 ISDN main.qst  Guests ann"));
    EXPECT_FALSE(bob.saw("withdrawn " + number));

    // The host ends the game: everyone hears it.
    lobby::request::EndGame(host->link);
    ASSERT_TRUE(h.pump([&] { return bob.saw("withdrawn " + number) && cat.saw("withdrawn " + number); }));
    EXPECT_EQ(h.server->gameCount(), 0u);

    // A second game whose keep-alive stops is withdrawn after 60 s.
    lobby::request::CreateGame(host->link, {"Again", "pw", "127.0.0.1", "0", "T1+", "main.qst", "Guests", "ann"});
    ASSERT_TRUE(h.pump([&] { return h.server->gameCount() == 1; }));
    // With hosting off, the link stops keeping the game alive. Still listed at 55 s but gone by 65
    // s brackets the time-out.
    host->link.hosting = false;
    h.advance(55'000, 5000);
    EXPECT_EQ(h.server->gameCount(), 1u);
    h.advance(10'000, 5000);
    EXPECT_EQ(h.server->gameCount(), 0u);
    // bob got the list once, at login, and one withdrawal per game: the ended one and the
    // timed-out one.
    EXPECT_EQ(bob.count("games-cleared"), 1);
    EXPECT_EQ(std::count_if(bob.events.begin(), bob.events.end(), [](auto& e) { return e.starts_with("withdrawn"); }), 2);
}

TEST(GameConversation, OnlyALoggedInHostMayAnnounceOrEndAGame) {
    LobbyHarness h;
    ScriptedClient& bob = Join(h, "bob", 0.35f);
    // "nobody" is not logged in, so its announcement is refused and it gets no game number.
    AnnouncedGame stranger(h);
    lobby::request::CreateGame(stranger.link, {"Fake", "", "127.0.0.1", "0", "ISDN", "main.qst", "Guests", "nobody"});
    h.settle();
    EXPECT_EQ(h.server->gameCount(), 0u);
    EXPECT_FALSE(stranger.link.hostedGameNumber().has_value());

    // bob's own game can be ended only from the address that opened it.
    AnnouncedGame host(h);
    lobby::request::CreateGame(host.link, {"Real", "", "127.0.0.1", "0", "ISDN", "main.qst", "Guests", "bob"});
    ASSERT_TRUE(h.pump([&] { return host.link.hostedGameNumber().has_value(); }));
    // The end request carries bob's real game number but comes from another socket's address, so
    // the game stays listed.
    stranger.link.GameServerSend(lobby::kGameService, lobby::game::kEnd, std::to_string(*host.link.hostedGameNumber()));
    h.settle();
    EXPECT_EQ(h.server->gameCount(), 1u);
    EXPECT_FALSE(bob.sawPrefix("withdrawn"));
}

TEST(GameConversation, OneGamePerHostAndFewPerAddress) {
    LobbyHarness h([](server::ServerConfig& c) { c.maxGamesPerAddress = 2; });
    Join(h, "ann", 0.25f);
    Join(h, "bob", 0.35f);
    Join(h, "cat", 0.45f);
    std::vector<std::unique_ptr<AnnouncedGame>> ports;
    // Thirty sockets all announce for bob, yet only one game is listed for him.
    for (int i = 0; i < 30; ++i) {
        ports.push_back(std::make_unique<AnnouncedGame>(h));
        lobby::request::CreateGame(ports.back()->link, {"Mine " + std::to_string(i), "", "127.0.0.1", "0", "ISDN",
                                                        "main.qst", "Guests", "bob"});
    }
    // The wait ends once the last socket's announcement has a game number.
    ASSERT_TRUE(h.pump([&] { return ports.back()->link.hostedGameNumber().has_value(); }));
    EXPECT_EQ(h.server->gameCount(), 1u);
    AnnouncedGame annHost(h), catHost(h);
    lobby::request::CreateGame(annHost.link, {"Ann's", "", "127.0.0.1", "0", "ISDN", "main.qst", "Guests", "ann"});
    ASSERT_TRUE(h.pump([&] { return annHost.link.hostedGameNumber().has_value(); }));
    lobby::request::CreateGame(catHost.link, {"Cat's", "", "127.0.0.1", "0", "ISDN", "main.qst", "Guests", "cat"});
    h.settle();
    EXPECT_FALSE(catHost.link.hostedGameNumber().has_value());
    EXPECT_EQ(h.server->gameCount(), 2u);
}

TEST(GameConversation, AGameNameCannotForgeALogLine) {
    LobbyHarness h;
    Join(h, "bob", 0.35f);
    AnnouncedGame host(h);
    // Sent raw: the game's client would not send such bytes.
    host.socket.sendTo(h.address(), "*/84338478>/0:/harmless\n2026-01-01T00:00:00Z login admin (user 1):/:/127.0.0.1"
                                    ":/0:/ISDN:/main.qst:/Guests:/bob:/0:/0*/");
    // The game name holds a newline followed by text shaped like a log line. The announcement must
    // be rejected, and that text must not start a line in the log.
    h.settle();
    EXPECT_EQ(h.server->gameCount(), 0u);
    EXPECT_EQ(h.logText.str().find("\n2026-01-01"), std::string::npos);
}

}  // namespace
}  // namespace tv::testing
