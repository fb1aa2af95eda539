// Lobby clients, as the screens drive them, against the real server on loopback.
#include <gtest/gtest.h>

#include "LobbyClientFixture.h"
#include "lobby/GameServerLink.h"
#include "server/LobbyHarness.h"

namespace tv::testing {
namespace {

// True only for a line equal to the whole of text; a line that merely contains it does not count,
// so the expected strings below carry their exact spacing.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// A LobbyPlayer that talks over a real UDP socket, so its records reach the harness server on
// loopback.
class Player : public LobbyPlayer {
public:
    Player(LobbyHarness& h, float draw) : LobbyPlayer(socket, h.clock, draw, h.address()) {
        // Each harness pump or settle then also polls this client. The lambda keeps this, which
        // stays valid because players are held by unique_ptr and do not move when the vector
        // grows.
        h.extras.push_back([this] { client.poll(); });
        // Queues the address file, so the login started later finds the server at its next poll.
        serveAddressFile();
    }
    PosixUdpSocket socket;
};

// Opens the lobby, registers name with the password "pw-" plus name, and pumps until the guest
// login that follows the reply has joined a room. draw is the value the player's FixedRandom
// returns, and each player here gets a different one.
Player& Register(LobbyHarness& h, std::vector<std::unique_ptr<Player>>& players, const std::string& name, float draw) {
    players.push_back(std::make_unique<Player>(h, draw));
    Player& p = *players.back();
    p.client.open();
    // loginPopupLoaded comes after open and before registerUser, the order in which the screens
    // drive the client.
    p.client.loginPopupLoaded("127.0.0.1");
    EXPECT_TRUE(p.client.registerUser({name, "pw-" + name, name + "@example.org", "North"}, "127.0.0.1"));
    EXPECT_TRUE(h.pump([&] { return p.client.connection().loggedIn && p.state.chat.roomJoined; })) << name;
    // Settling lets the traffic this login causes, such as the entry notice other players get,
    // arrive before the caller checks it.
    h.settle();
    return p;
}

// Logs p out and back in as name of guild. Events are cleared, so has() afterwards sees only this
// login's events. A failed ASSERT here returns from Relogin only, not from the test.
void Relogin(LobbyHarness& h, Player& p, const std::string& guild, const std::string& name) {
    p.client.logout();
    // The server must see the logout before the next login arrives.
    h.settle();
    p.client.open();
    p.client.loginPopupLoaded("127.0.0.1");
    p.state.events.clear();
    ASSERT_TRUE(p.client.login({name, "pw-" + name, guild, "127.0.0.1"}));
    ASSERT_TRUE(h.pump([&] { return p.client.connection().loggedIn && p.state.chat.roomJoined; })) << name;
    h.settle();
}

TEST(LobbyClientConversation, RegisterChatFoundAGuildAndListAGame) {
    LobbyHarness h;
    std::vector<std::unique_ptr<Player>> players;
    Player& ann = Register(h, players, "ann", 0.25f);
    Player& bob = Register(h, players, "bob", 0.35f);

    // Registration logs in as a guest and remembers it; news and banner are asked for.
    EXPECT_TRUE(ann.has(lobby::LobbyEvent::LoggedIn));
    EXPECT_EQ(ann.state.guildName, "Guests");
    EXPECT_EQ(ann.state.displayName, "ann");
    EXPECT_EQ(ann.state.lastLogin.guild, "Guests");
    // Collects any complaint from reading the file; it is not checked here.
    std::vector<std::string> none;
    EXPECT_EQ(lobby::ReadLastLogin(ann.client.mgsPath(), none).userName, "ann");
    // This harness serves no news file, so the placeholder line stays.
    EXPECT_EQ(PlainLines(ann.state.news.news), std::vector<std::string>{" Downloading news... "});
    bool askedNews = false;
    for (const auto& r : ann.downloader.requests) askedNews = askedNews || r.kind == lobby::download::kNews;
    EXPECT_TRUE(askedNews);

    // Both are in the first room; ann saw bob come in.
    EXPECT_EQ(ann.state.chat.currentRoom, "Lobby");
    // The notice ends in a space, which the exact match requires.
    EXPECT_TRUE(Contains(PlainLines(ann.state.chat.lines), "bob entered the room. "));

    // A room line with accents arrives intact through the Windows-1252 wire.
    ASSERT_TRUE(ann.client.chat().sendChatLine("Grüße, José!"));
    ASSERT_TRUE(h.pump([&] { return Contains(PlainLines(bob.state.chat.lines), "ann : Grüße, José!"); }));
    // A private line to ann, selected in bob's user list.
    for (std::size_t i = 0; i < bob.state.chat.users.size(); ++i)
        if (bob.state.chat.users[i].name == "ann") bob.client.chat().selectUser(i);
    // ann was selected in bob's user list by index, as selectUser takes one; the private line goes
    // to the selected user.
    ASSERT_TRUE(bob.client.chat().sendPrivateLine("psst"));
    ASSERT_TRUE(h.pump([&] { return Contains(PlainLines(ann.state.chat.lines), "|Private| bob : psst"); }));
    EXPECT_EQ(ann.state.sounds.back(), "bp.wav");
    // The sender gets its own copy, which names the addressee.
    EXPECT_TRUE(Contains(PlainLines(bob.state.chat.lines), "|Private| bob to ann : psst"));

    // ann founds a guild; it is remembered for the next visit.
    ASSERT_TRUE(ann.client.guild().foundGuild("Wolves", "howl", "WLV", ""));
    ASSERT_TRUE(h.pump([&] { return ann.lastNotice() == "Guild has been succefully registered."; }));
    // The founded guild is written to the known-guilds file. Guests, the guild of the registration
    // login, is not.
    EXPECT_EQ(lobby::ReadKnownGuilds(ann.client.guildsPath(), none), std::vector<std::string>{"Wolves"});
    // bob joins with the password ann gave at founding.
    ASSERT_TRUE(bob.client.guild().joinGuild("Wolves", "howl"));
    ASSERT_TRUE(h.pump([&] { return bob.lastNotice() == "You have successfully joined the Guild."; }));

    // Back as the guild's leader: the board and the members.
    Relogin(h, ann, "Wolves", "ann");
    // Only after the new login as Wolves does the state show ann as the leader.
    EXPECT_TRUE(ann.state.guild.isGuildLeader);
    EXPECT_EQ(ann.state.guildName, "Wolves");
    ASSERT_TRUE(ann.client.guild().openGuildHouse());
    h.settle();
    // The server takes the same record within 3 s for a network repeat.
    h.advance(3500);
    ASSERT_TRUE(ann.client.guild().postBoard("Hunt at dusk"));
    ASSERT_TRUE(h.pump([&] {
        // The two members are ann and bob, who joined above.
        return Contains(PlainLines(ann.state.guild.board), "Hunt at dusk") && ann.state.guild.members.size() == 2;
    }));
    std::optional<std::size_t> bobLine;
    // Finds the member line that names bob, for the expulsion below.
    for (std::size_t i = 0; i < ann.state.guild.members.size(); ++i)
        if (ann.state.guild.members[i].line.find("bob") != std::string::npos) bobLine = i;
    ASSERT_TRUE(bobLine);
    // selectMember takes the optional index found above.
    ann.client.guild().selectMember(bobLine);
    ASSERT_TRUE(ann.client.guild().expelSelected());
    // Expelling bob leaves ann alone.
    ASSERT_TRUE(h.pump([&] { return ann.state.guild.members.size() == 1; }));

    // ann hosts a game through the in-game socket; bob sees it listed.
    PosixUdpSocket gameSocket;
    // The hosted game goes through its own socket and GameServerLink, apart from ann's lobby
    // connection. Polling the link from the harness lets its traffic flow during pumps.
    lobby::GameServerLink link(gameSocket, h.clock);
    ASSERT_TRUE(link.open(h.address(), 0));
    h.extras.push_back([&] { link.poll(); });
    // startCreating comes before confirmNewGame, which comes before the announcement through the
    // link.
    ann.client.games().startCreating();
    ASSERT_TRUE(ann.client.games().confirmNewGame("Swamp run", "", true, "ISDN"));
    ann.client.games().announceHostedGame(link, "127.0.0.1", "main.qst", ann.state.guildName, ann.state.displayName);
    // Waits for both bob's listing and the number the server gives the hosted game.
    ASSERT_TRUE(h.pump([&] { return !bob.state.games.lines.empty() && link.hostedGameNumber(); }));
    EXPECT_EQ(bob.state.games.lines.front().text, "- Swamp run | Host: ann | main.qst | Guild: Wolves | ISDN");
    EXPECT_TRUE(link.hosting);
    bob.client.games().selectLine(0);
    // bob was expelled from Wolves, so joining the guild's game stops at the membership check.
    EXPECT_EQ(bob.client.games().join(), lobby::JoinStep::NotGuildMember);
    ann.client.games().endHostedGame(link);
    // Ending the game withdraws it from bob's list.
    ASSERT_TRUE(h.pump([&] { return bob.state.games.lines.empty(); }));

    // Logging out leaves the lobby.
    ann.client.logout();
    EXPECT_TRUE(ann.has(lobby::LobbyEvent::LeaveToTitle));
    // Only bob remains logged in on the server.
    ASSERT_TRUE(h.pump([&] { return h.server->loggedInCount() == 1; }));
}

TEST(LobbyClientConversation, AnOutdatedClientIsSentToTheUpdate) {
    // The client logs in with version "1.3", as LobbyConnectionTest's login record shows, so a
    // minimum of "1.4" refuses it.
    LobbyHarness h([](server::ServerConfig& c) { c.minClientVersion = "1.4"; });
    std::vector<std::unique_ptr<Player>> players;
    players.push_back(std::make_unique<Player>(h, 0.25f));
    Player& ann = *players.back();
    ann.client.open();
    ann.client.loginPopupLoaded("127.0.0.1");
    ASSERT_TRUE(ann.client.registerUser({"ann", "pw-ann", "ann@example.org", "North"}, "127.0.0.1"));
    // The login that follows the registration is refused as outdated.
    ASSERT_TRUE(h.pump([&] { return ann.has(lobby::LobbyEvent::ShowUpdateScreen); }));
    EXPECT_TRUE(ann.state.updatePending);
    // The refusal ends the connecting state as well as asking for the update screen.
    EXPECT_FALSE(ann.state.connecting);
}

TEST(LobbyClientConversation, AWrongPasswordAndASilentServer) {
    LobbyHarness h;
    std::vector<std::unique_ptr<Player>> players;
    Player& ann = Register(h, players, "ann", 0.25f);
    // A second player with its own draw, 0.45, tries ann's name with a wrong password.
    players.push_back(std::make_unique<Player>(h, 0.45f));
    Player& other = *players.back();
    other.client.open();
    other.client.loginPopupLoaded("127.0.0.1");
    ASSERT_TRUE(other.client.login({"ann", "nope", "Guests", "127.0.0.1"}));
    ASSERT_TRUE(h.pump([&] { return other.lastNotice() == "Your password is incorrect."; }));
    EXPECT_EQ(other.state.notices.back().popup, lobby::Popup::Hlpopa);
    EXPECT_FALSE(other.state.connecting);

    // With the server gone, pumping no longer helps, so the clock is advanced by hand and ann is
    // polled directly.
    h.server.reset();  // the server goes away
    // Fourteen 5000 ms steps make 70,000 ms of silence, past the 65,535 ms at which the connection
    // watchdog fires in LobbyConnectionTest; thirteen steps would give only 65,000.
    for (int i = 0; i < 14; ++i) {
        h.clock.advance(5000);
        ann.client.poll();
    }
    EXPECT_EQ(ann.lastNotice(), "Hearthlink connection lost. Please try reconnecting.");
    EXPECT_TRUE(ann.has(lobby::LobbyEvent::LeaveToTitle));
    EXPECT_FALSE(ann.client.connection().isOpen());
    // Leaving releases the downloader once.
    EXPECT_EQ(ann.downloader.released, 1);
}

}  // namespace
}  // namespace tv::testing
