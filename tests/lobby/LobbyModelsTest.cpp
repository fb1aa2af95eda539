// Chat, guild and games models on a fake socket: what they show and send.
#include <gtest/gtest.h>

#include "LobbyClientFixture.h"
#include "lobby/ChatModel.h"
#include "lobby/GamesModel.h"
#include "lobby/GuildModel.h"

namespace tv::testing {
namespace {

// Fixture that connects one fake socket, manual clock and recording handler to a lobby connection,
// with the chat, games and guild models sharing one LobbyState. Members are built in declaration
// order, so state and connection exist before chat and guild take them, and folder is set before
// guild forms its file path.
class Models : public ::testing::Test {
protected:
    // The connection is bound and given a server before any test runs; the tests then expect model
    // sends to appear in socket.sent.
    Models() : connection(socket, clock, handler) {
        connection.bind(450);
        connection.setServer({0x7f000001, 677});
        // User number 5 matches ann, who is listed as user 5 later, so the checks that refuse
        // acting on oneself apply to her.
        connection.lobbyUserNumber = 5;
        state.displayName = "ann";
    }
    FakeUdpSocket socket;
    ManualClock clock;
    RecordingHandler handler;
    lobby::LobbyConnection connection;
    lobby::LobbyState state;
    lobby::ChatModel chat{state, connection};
    SessionState session;
    lobby::GamesModel games{state, session};
    std::string folder = MakeTempFolder();
    lobby::GuildModel guild{state, connection, folder + "/glds.cfg"};
    // Removes the per-test folder together with the file the guild model writes there.
    ~Models() override { std::filesystem::remove_all(folder); }
};

TEST_F(Models, RoomsUsersAndTheirLines) {
    chat.onRoomAdded("Lobby");
    chat.onRoomAdded("Trade");  // the first room is already chosen: no second choice
    // Exactly one record is sent for both additions, and its last field is the room name.
    EXPECT_EQ(socket.sent, std::vector<std::string>{"*/13493993>/1:/5:/Lobby*/"});
    chat.onUserInRoom("ann", 5);
    chat.onUserInRoom("bob", 6);
    // A repeated name with the same number is listed once, so the count below is 2, not 3.
    chat.onUserInRoom("bob", 6);
    EXPECT_EQ(state.chat.users.size(), 2u);
    EXPECT_TRUE(state.chat.lines.empty());  // listed before the list was complete
    // Once the list is complete, each newly listed user also writes an "entered" line.
    chat.onUsersComplete();
    chat.onUserInRoom("cat", 7);
    chat.onUserInRoom("dan", 8);
    EXPECT_EQ(PlainLines(state.chat.lines), (std::vector<std::string>{"cat entered the room. ", "dan entered the room. "}));

    // Removing another user keeps the selection; removing the selected one clears it.
    chat.selectUser(3);  // dan
    // Room names match regardless of case, so LOBBY removes cat (7); dan moves from index 3 to 2,
    // and the selection moves with him.
    chat.onUserLeft(7, "LOBBY");
    ASSERT_TRUE(state.chat.selectedUser);
    EXPECT_EQ(state.chat.users[*state.chat.selectedUser].name, "dan");
    chat.onUserLeft(8, "Lobby");
    EXPECT_FALSE(state.chat.selectedUser);
    chat.onUserLeft(6, "Trade");  // another room: nothing
    chat.onUserLeft(99, "Lobby");  // not listed: nothing
    EXPECT_EQ(state.chat.users.size(), 2u);
    // Each removal after the list was complete writes a "left" line; the last one is dan's.
    EXPECT_EQ(PlainLines(state.chat.lines).back(), "dan left the room. ");
    chat.onUserInRoom("dan", 9);  // a name that left may come back
    EXPECT_EQ(state.chat.users.back().number, 9);
    // Clearing empties the list, so one new entry gives a size of 1.
    chat.onUsersCleared();
    chat.onUserInRoom("ann", 5);  // a new list after a clear
    EXPECT_EQ(state.chat.users.size(), 1u);

    // Choosing another room empties the chat box.
    chat.chooseRoom("Trade");
    EXPECT_TRUE(state.chat.lines.empty());
    EXPECT_FALSE(state.chat.roomJoined);
}

TEST_F(Models, ChatLinesAreColouredByPart) {
    using lobby::Rgb;
    // The own line is added to the box as well as sent, and the incoming private line makes the
    // second paragraph.
    ASSERT_TRUE(chat.sendChatLine("hi"));
    chat.onChatLine("|Private| bob", "psst");
    ASSERT_EQ(state.chat.lines.size(), 2u);
    const auto& own = state.chat.lines[0].runs;
    ASSERT_EQ(own.size(), 4u);  // name, blank, colon, the rest
    // The own name is cyan, the colon grey and the text green; run 1, the blank, is not checked.
    EXPECT_EQ(own[0], (lobby::RichRun{"ann", Rgb{0, 255, 255}}));
    EXPECT_EQ(own[2], (lobby::RichRun{":", Rgb{100, 100, 100}}));
    EXPECT_EQ(own[3], (lobby::RichRun{" hi", Rgb{0, 255, 0}}));
    const auto& priv = state.chat.lines[1].runs;
    // A sender starting with |Private| is split into an orange tag and a red name that keeps its
    // leading blank; after both lines, exactly one sound is queued.
    EXPECT_EQ(priv[0], (lobby::RichRun{"|Private|", Rgb{255, 100, 0}}));
    EXPECT_EQ(priv[1], (lobby::RichRun{" bob", Rgb{255, 0, 0}}));
    EXPECT_EQ(state.sounds, std::deque<std::string>{"bp.wav"});

    // Lines are cut to 150 characters; the box keeps the newest paragraphs.
    chat.sendChatLine(std::string(400, 'x'));
    // Of the 400 characters, the last field of the record holds only the first 150.
    EXPECT_TRUE(socket.sent.back().ends_with(":/5:/" + std::string(150, 'x') + "*/"));
    // 600 incoming lines are more than kMaxRichParagraphs, so the oldest are dropped; plainText
    // joins the runs as name, blank, colon and text.
    for (int i = 0; i < 600; ++i) chat.onChatLine("bob", std::to_string(i));
    EXPECT_EQ(state.chat.lines.size(), lobby::kMaxRichParagraphs);
    EXPECT_EQ(state.chat.lines.back().plainText(), "bob : 599");

    // Empty lines and private lines without a valid addressee send nothing.
    std::size_t sent = socket.sent.size();
    EXPECT_FALSE(chat.sendChatLine(""));
    EXPECT_FALSE(chat.sendPrivateLine("to nobody"));
    // Listing ann under the connection's own number makes her selectable, and a private line to
    // oneself is then refused.
    chat.onUserInRoom("ann", 5);
    chat.selectUser(0);
    EXPECT_FALSE(chat.sendPrivateLine("to myself"));
    EXPECT_EQ(socket.sent.size(), sent);
}

TEST_F(Models, TheKeyFilterRefusesWhatBreaksRecords) {
    // Each of these character codes is refused; the second loop shows that letters, digits, an
    // accented letter and '/' and '>' on their own are accepted.
    for (char32_t k : {22, 24, 34, 42, 58, 91, 93, 123, 124, 125})
        EXPECT_FALSE(lobby::LobbyKeyAllowed(k)) << static_cast<int>(k);
    for (char32_t k : {U'a', U'/', U'>', U'é', U'8'}) EXPECT_TRUE(lobby::LobbyKeyAllowed(k));
}

TEST_F(Models, GuildChecksAndReplies) {
    // Each case breaks exactly one rule and keeps the rest valid; refusal is the notice text
    // expected for it.
    struct Case {
        const char *name, *password, *abbreviation, *logo, *refusal;
    } cases[] = {
        {"", "p", "WLV", "", "You need to enter a Guild name."},
        {"Wolves", "", "WLV", "", "You need to enter a Guild password."},
        {"Wolves", "p", "WL", "", "You need to enter a 3 character Guld abbreviation."},
        {"Wolves", "p", "WLV", "http://a.b/c.gif", "You need to enter a valid internet logo URL (leave out http://)."},
        {"Wolves", "p", "WLV", "nodots/x", "You need to enter a valid internet logo URL (leave out http://)."},
        {"Wolves", "p", "WLV", "a.b/logo.Jpg", "Guild logo must be a GIF format file."},
        {"Wolves", "p", "WLV", "a.b/logo.png", "Guild logo must be a GIF format file."},
        {"Wolves", "p", "WLV", "a.b/logo.gif.bmp", "Guild logo must be a GIF format file."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(guild.foundGuild(c.name, c.password, c.abbreviation, c.logo)) << c.refusal;
        EXPECT_EQ(state.notices.back().text, c.refusal);
    }
    // A refused founding sends nothing.
    EXPECT_TRUE(socket.sent.empty());
    // The GIF extension is matched regardless of case, and an empty logo is allowed.
    ASSERT_TRUE(guild.foundGuild("Wolves", "p", "WLV", "a.b/Logo.GIF"));
    ASSERT_TRUE(guild.foundGuild("Wolves", "p", "WLV", ""));
    // After reply code 0, the known-guilds file lists Wolves once, even though founding was
    // accepted twice.
    guild.onFoundGuildReply(0);
    std::vector<std::string> messages;
    EXPECT_EQ(lobby::ReadKnownGuilds(folder + "/glds.cfg", messages), std::vector<std::string>{"Wolves"});

    // The lower-case name "guests" does not count as guild membership for the guild house.
    state.guildName = "guests";
    EXPECT_FALSE(guild.openGuildHouse());
    EXPECT_EQ(state.notices.back().text, "You are not signed in as a Guild member.");
    state.guildName = "Wolves";
    // With no member selected, expelling is refused.
    EXPECT_FALSE(guild.expelSelected());
    guild.onGuildMember("bob", 6, "Member", "Online");
    guild.onGuildMember("ann", 5, "Leader", "Online");
    // ann, added second, sits at index 0, so the list is not kept in arrival order; each line
    // joins name, rank and status with " : ".
    EXPECT_EQ(state.guild.members[0].line, "ann : Leader : Online");
    // Index 1 is therefore bob, whose number 6 ends the expel record.
    guild.selectMember(1);
    ASSERT_TRUE(guild.expelSelected());
    // The expel record is second to last, so one more record is sent after it.
    EXPECT_EQ(socket.sent[socket.sent.size() - 2], "*/84338478>/8:/5:/Wolves:/6*/");
    guild.onBoardMessage("bob", "2026-12-13", "Hi");
    // One board message makes four paragraphs: author, date, text and a blank line; in the first,
    // run 1 holds the author in red.
    EXPECT_EQ(PlainLines(state.guild.board), (std::vector<std::string>{"By:bob", "Date:2026-12-13", "Hi", ""}));
    EXPECT_EQ(state.guild.board[0].runs[1], (lobby::RichRun{"bob", lobby::Rgb{255, 0, 0}}));
}

// Builds an announcement with a fixed address, speed ISDN and host "host", with the third field
// empty; the defaults give an open, passwordless main.qst game hosted by a Guests member.
lobby::GameAnnouncement Game(std::int32_t number, std::string name, std::string guildOnly = "0",
                             std::string password = "", std::string hostGuild = "Guests",
                             std::string quest = "main.qst") {
    return {number, std::move(name), "", "10.0.0.9", std::move(guildOnly), "ISDN", std::move(quest),
            std::move(password), std::move(hostGuild), "host"};
}

TEST_F(Models, GamesListAndJoining) {
    state.guildName = "Guests";
    games.onGameAnnounced(Game(1, "One", "1", "", "Guests"));
    games.onGameAnnounced(Game(2, "Two", "0", "secret", "Guests", "swamp.qst"));
    games.onGameAnnounced(Game(3, "Three", "1", "", "Wolves"));
    ASSERT_EQ(state.games.lines.size(), 3u);
    // Guild-only games show "Guild:" and the host's guild, games with a password show "Pass"; the
    // quest file and speed are shown too.
    EXPECT_EQ(state.games.lines[0].text, "- Three | Host: host | main.qst | Guild: Wolves | ISDN");
    EXPECT_EQ(state.games.lines[1].text, "- Two | Host: host | swamp.qst | Pass | ISDN");

    games.selectLine(0);
    // Three is guild-only for Wolves and the user is in Guests, so joining is refused.
    EXPECT_EQ(games.join(), lobby::JoinStep::NotGuildMember);
    games.selectLine(2);  // guild-only, but its host is a guest: anyone may join
    EXPECT_EQ(games.join(), lobby::JoinStep::MainQuest);
    games.selectLine(1);
    EXPECT_EQ(games.join(), lobby::JoinStep::AskPassword);
    state.notices.clear();
    // nullopt means the user cancelled; the comparison is case-sensitive, so "Secret" fails.
    EXPECT_FALSE(games.passwordAccepted(std::nullopt));
    EXPECT_TRUE(state.notices.empty());  // a cancel says nothing
    EXPECT_FALSE(games.passwordAccepted("Secret"));
    EXPECT_EQ(state.notices.back().text, "Incorrect game password.");
    EXPECT_TRUE(games.passwordAccepted("secret"));
    // A quest other than main.qst makes the user choose the file, and only the announced name is
    // accepted.
    EXPECT_EQ(games.questStep(), lobby::JoinStep::CustomQuest);
    EXPECT_EQ(games.questFileToChoose(), "swamp.qst");
    EXPECT_FALSE(games.questFileChosen(""));
    EXPECT_EQ(state.notices.back().text, "You need choose the proper Quest File for this game.");
    EXPECT_TRUE(games.questFileChosen("swamp.qst"));

    // Withdrawal frees the slot, which the next game takes; the selection follows its game.
    games.selectLine(0);
    games.onGameWithdrawn(2);
    ASSERT_EQ(state.games.lines.size(), 2u);
    EXPECT_EQ(state.games.lines[*state.games.selectedLine].text.substr(0, 7), "- Three");
    games.onGameWithdrawn(42);
    games.onGamesCleared();
    EXPECT_TRUE(state.games.lines.empty());
    games.onGameAnnounced(Game(4, "Four"));
    // After a clear, the first game takes slot 0 again.
    EXPECT_EQ(state.games.lines[0].slot, 0u);

    // Refreshing a long list again and again reuses the table; the chosen game's record
    // stays for the join in progress.
    games.selectLine(0);
    ASSERT_EQ(games.join(), lobby::JoinStep::MainQuest);
    // selectedGame indexes gameTable and must not change across refreshes while the join is in
    // progress.
    const std::size_t chosen = state.games.selectedGame;
    for (int refresh = 0; refresh < 10; ++refresh) {
        games.onGamesCleared();
        for (int g = 0; g < 100; ++g) games.onGameAnnounced(Game(100 + g, "Game " + std::to_string(g)));
    }
    // A thousand announcements over ten refreshes leave at most 102 table entries, so slots are
    // reused rather than appended.
    EXPECT_LE(state.games.gameTable.size(), 102u);
    ASSERT_NE(games.selectedRecord(), nullptr);
    EXPECT_EQ(games.selectedRecord()->name, "Four");
    EXPECT_EQ(state.games.selectedGame, chosen);

    // A guest's new game is never guild-only; an empty name is refused.
    games.startCreating();
    EXPECT_FALSE(games.confirmNewGame("", "", false, "56 kbps"));
    EXPECT_EQ(state.notices.back().text, "You need to enter a name for your game.");
    // The guest's request for guild-only is overridden; double quotes become two single quotes and
    // '|' becomes '(', as in the EscapeLobbyText cases.
    ASSERT_TRUE(games.confirmNewGame("Run \"fast\"", "p|w", true, "Cable"));
    EXPECT_EQ(state.games.newGameGuildOnly, "0");
    EXPECT_EQ(state.games.newGameName, "Run ''fast''");
    EXPECT_EQ(state.games.newGamePassword, "p(w");
}

}  // namespace
}  // namespace tv::testing
