// Opening the lobby, login and registration as polled states, against a fake
// socket and downloader, with the lobby's files in a folder of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "LobbyClientFixture.h"

namespace tv::testing {
namespace {

// Each test starts with the lobby already open, the fake socket standing for the server on
// loopback port 677, and the player's FixedRandom returning 0.5.
class LobbyFlow : public ::testing::Test {
protected:
    LobbyFlow() : player(socket, clock, 0.5f, UdpAddress{0x7f000001, 677}) {
        player.client.firstLocalPort = 450;  // a fake socket: no port is really taken
        player.client.open();
    }

    // Only queues the records; the test polls when it wants them handled.
    void deliver(const std::string& records) { socket.deliver({0x7f000001, 677}, records); }
    // A server record to the current client id.
    std::string record(int number, const std::string& args) {
        // The token "t" plus the number keeps each record's acknowledgement apart, and the client
        // id is read at call time as the client's current one. For example, record(1,
        // "2:/0:/17:/0") is command 2, a login answered with result 0 and user number 17.
        return "*/t" + std::to_string(number) + ":/" + std::to_string(number) + ":/" + args + ":/" +
               std::to_string(player.client.connection().clientId) + "*/";
    }
    // Logs in as ann of `guild`, the server answering at once.
    void logIn(const std::string& guild) {
        // The address file is queued before the popup asks for it, so the first poll after login
        // both reads it and sends the login record. The second poll handles the reply.
        player.serveAddressFile();
        player.client.loginPopupLoaded("10.0.0.5");
        ASSERT_TRUE(player.client.login({"ann", "pw", guild, "10.0.0.5"}));
        player.client.poll();
        deliver(record(1, "2:/0:/17:/0"));
        player.client.poll();
        ASSERT_TRUE(player.client.connection().loggedIn);
    }
    std::vector<std::string> sentRecords() const {
        std::vector<std::string> out;
        for (const auto& s : socket.sent)
            if (!s.starts_with("*/1>/0:/")) out.push_back(s);
        return out;
    }

    FakeUdpSocket socket;
    ManualClock clock;
    LobbyPlayer player;
};

TEST_F(LobbyFlow, LoginWaitsForTheServerAddressWithoutBlocking) {
    // Loading the popup starts the address download, the only request so far.
    player.client.loginPopupLoaded("10.0.0.5");
    ASSERT_EQ(player.downloader.requests.size(), 1u);
    EXPECT_EQ(player.downloader.requests[0].address, kAddressFileUrl);
    EXPECT_EQ(player.downloader.requests[0].kind, lobby::download::kServerAddress);
    // The login is accepted and then waits: connecting is set, and five polls send nothing while
    // the address is unknown.
    ASSERT_TRUE(player.client.login({"ann", "pw", "Wolves", "10.0.0.5"}));
    EXPECT_TRUE(player.state.connecting);
    for (int i = 0; i < 5; ++i) player.client.poll();
    EXPECT_TRUE(sentRecords().empty());
    player.serveAddressFile();
    // Once the file is served, one poll reads it and sends the login record with the drawn id and
    // the return address.
    player.client.poll();
    ASSERT_EQ(sentRecords().size(), 1u);
    std::string id = std::to_string(player.client.connection().clientId);
    EXPECT_EQ(sentRecords()[0], "*/1>/4:/Wolves:/ann:/pw:/1.3>/" + id + "<>10.0.0.5>/450*/");
    // The address is read from msip.txt without its quotes.
    EXPECT_EQ(player.state.serverAddress, "127.0.0.1");

    // Success: the four records, logged in, mgs.cfg and glds.cfg written.
    deliver(record(1, "2:/0:/17:/0"));
    player.client.poll();
    EXPECT_TRUE(player.client.connection().loggedIn);
    EXPECT_EQ(player.client.connection().lobbyUserNumber, 17);
    EXPECT_EQ(sentRecords().size(), 5u);
    // Logging in starts the silence watchdog.
    EXPECT_TRUE(player.client.connection().watchdogRunning());
    std::vector<std::string> messages;
    auto last = lobby::ReadLastLogin(player.client.mgsPath(), messages);
    EXPECT_EQ(last.guild, "Wolves");
    // The typed address is saved, but it is not marked for use at the next login.
    EXPECT_EQ(last.savedAddress, "10.0.0.5");
    EXPECT_FALSE(last.useSavedAddress);
    EXPECT_EQ(lobby::ReadKnownGuilds(player.client.guildsPath(), messages), std::vector<std::string>{"Wolves"});
    // Both files written here read back without complaint.
    EXPECT_TRUE(messages.empty());
}

TEST_F(LobbyFlow, CancellingWhileTheAddressIsUnknownSendsNothing) {
    player.client.loginPopupLoaded("10.0.0.5");
    ASSERT_TRUE(player.client.login({"ann", "pw", "Guests", "10.0.0.5"}));
    // Cancelled before the address arrives: the address file served later sends no login, and the
    // socket is closed.
    player.client.cancelConnecting();
    player.serveAddressFile();
    for (int i = 0; i < 3; ++i) player.client.poll();
    EXPECT_TRUE(socket.sent.empty());
    EXPECT_FALSE(player.state.connecting);
    EXPECT_FALSE(socket.isOpen());
}

TEST_F(LobbyFlow, NoAnswerWithinThirtySecondsCannotConnect) {
    player.serveAddressFile();
    player.client.loginPopupLoaded("10.0.0.5");
    ASSERT_TRUE(player.client.login({"ann", "pw", "Guests", "10.0.0.5"}));
    // At 29,999 ms after the login there is no notice yet; the 30,000th ms brings the failure
    // popup.
    clock.advance(29'999);
    player.client.poll();
    EXPECT_TRUE(player.state.notices.empty());
    clock.advance(1);
    player.client.poll();
    ASSERT_EQ(player.state.notices.size(), 1u);
    EXPECT_EQ(player.state.notices[0].popup, lobby::Popup::Hlpopa);
    EXPECT_EQ(player.state.notices[0].text, "Could not connect to Hearthlink.");
    player.client.acknowledgeLoginFailure();
    // Acknowledging the popup closes the socket.
    EXPECT_FALSE(socket.isOpen());
}

// Replies that arrive after the thirty seconds, while "Could not connect" shows, are no
// answer to anything: they neither log the player in nor show a second popup.
TEST_F(LobbyFlow, RepliesAfterTheTimeLimitAreIgnored) {
    // One success reply and two failure replies, each checked after its own timed-out attempt.
    // Notices and events are cleared so that each round counts only its own.
    for (const char* reply : {"2:/0:/17:/0", "2:/5:/0:/0", "2:/13:/0:/0"}) {
        player.state.notices.clear();
        player.state.events.clear();
        player.serveAddressFile();
        player.client.loginPopupLoaded("10.0.0.5");
        ASSERT_TRUE(player.client.login({"ann", "pw", "Guests", "10.0.0.5"}));
        player.client.poll();
        clock.advance(30'000);
        player.client.poll();
        ASSERT_EQ(player.state.notices.size(), 1u) << reply;
        deliver(record(1, reply));
        player.client.poll();
        EXPECT_FALSE(player.client.connection().loggedIn) << reply;
        EXPECT_EQ(player.state.notices.size(), 1u) << reply;
        // A late reply must not set updatePending either.
        EXPECT_FALSE(player.state.updatePending) << reply;
        // Acknowledging closes the socket, so the next round logs in afresh.
        player.client.acknowledgeLoginFailure();
    }
}

// A server given by name is looked up off the frame: poll returns at once while the name
// server is silent, and the login goes out when the answer comes.
TEST(BackgroundResolverTest, AnswersWithoutHoldingThePoller) {
    // The look-up blocks on this future until the test releases it. A shared_future is copyable,
    // which the lambda needs.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    lobby::BackgroundResolver resolver;
    resolver.start(
        [released](const std::string& host, std::uint16_t port) -> std::optional<UdpAddress> {
            released.wait();
            if (host != "lobby.example.org") return std::nullopt;
            return UdpAddress{0x0a000001, port};
        },
        "lobby.example.org", 677);
    std::optional<UdpAddress> answer;
    const auto before = std::chrono::steady_clock::now();
    // The first poll returns false at once, well under a second, while the look-up is still
    // waiting.
    EXPECT_FALSE(resolver.poll(answer));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    EXPECT_TRUE(resolver.busy());
    release.set_value();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Real threads are at work here, so the test polls in 1 ms steps for up to ten seconds.
    while (!resolver.poll(answer) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->ip, 0x0a000001u);
    EXPECT_EQ(answer->port, 677);
    // Handing out the answer ends the busy state.
    EXPECT_FALSE(resolver.busy());

    // A cancelled look-up's answer goes nowhere; a dotted address is answered at once.
    std::promise<void> late, finished;
    std::shared_future<void> waiting = late.get_future().share();
    resolver.start([waiting, &finished](const std::string&, std::uint16_t) -> std::optional<UdpAddress> {
        waiting.wait();
        finished.set_value();
        return UdpAddress{0x0a000002, 677};
    }, "slow.example.org", 677);
    // Cancelled before the look-up returns. Waiting on finished makes sure its thread has produced
    // the answer before the poll shows that the answer was discarded.
    resolver.cancel();
    late.set_value();
    finished.get_future().wait();
    EXPECT_FALSE(resolver.poll(answer));
    int calls = 0;
    // A dotted address gives an answer at the first poll, with the look-up function called once.
    resolver.start([&calls](const std::string&, std::uint16_t port) -> std::optional<UdpAddress> {
        ++calls;
        return UdpAddress{0x7f000001, port};
    }, "127.0.0.1", 677);
    ASSERT_TRUE(resolver.poll(answer));
    EXPECT_EQ(calls, 1);
}

TEST_F(LobbyFlow, AServerNameThatIsNotFoundEndsInCouldNotConnect) {
    WriteFile(player.folder + "/msip.txt", "\"nowhere.example.org\"\r\n");
    player.serveAddressFile();
    player.client.loginPopupLoaded("10.0.0.5");
    ASSERT_TRUE(player.client.login({"ann", "pw", "Guests", "10.0.0.5"}));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The look-up runs off the frame, so the test polls in real time until the notice shows.
    while (player.state.notices.empty() && std::chrono::steady_clock::now() < limit) {
        player.client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(player.state.notices.size(), 1u);
    EXPECT_EQ(player.state.notices[0].text, "Could not connect to Hearthlink.");
    // No login record is sent when the name fails.
    EXPECT_TRUE(sentRecords().empty());
}

// The server's download commands start only what this client waits for, one of each kind
// at a time, and the files go once they are used or replaced.
TEST_F(LobbyFlow, DownloadsTheServerNamesAreBoundedAndCleanedUp) {
    player.serveAddressFile();
    player.client.loginPopupLoaded("10.0.0.5");
    auto& d = player.downloader;
    const std::size_t before = d.requests.size();
    // Before login, the server's download commands start nothing.
    player.client.onDownload("x:1/banner.gif", lobby::download::kBanner);  // not logged in yet
    EXPECT_EQ(d.requests.size(), before);
    ASSERT_TRUE(player.client.login({"ann", "pw", "Guests", "10.0.0.5"}));
    player.client.poll();
    deliver(record(1, "2:/0:/17:/0"));
    player.client.poll();
    ASSERT_TRUE(player.client.connection().loggedIn);

    const std::size_t loggedIn = d.requests.size();
    // Of these commands, the address-file kind, an update that was not asked for and the unknown
    // kind 9 start nothing, and twenty banner commands start one download. That makes two requests
    // in all, the banner and then the news.
    player.client.onDownload("x:1/msip.txt", lobby::download::kServerAddress);  // never the server's choice
    player.client.onDownload("x:1/update.bin", lobby::download::kUpdate);       // no update was asked for
    player.client.onDownload("x:1/strange", 9);
    for (int i = 0; i < 20; ++i) player.client.onDownload("x:1/banner.gif", lobby::download::kBanner);
    player.client.onDownload("x:1/news.rtf", lobby::download::kNews);
    ASSERT_EQ(d.requests.size(), loggedIn + 2);
    EXPECT_EQ(d.requests[loggedIn].kind, lobby::download::kBanner);
    EXPECT_EQ(d.requests[loggedIn + 1].kind, lobby::download::kNews);

    // A still banner is kept while it is shown; the next banner replaces it and deletes it.
    const std::string still = player.folder + "/banner.bmp", news = player.folder + "/news.rtf";
    // The banner served here is not a GIF, so it is shown from its own file as a still. The news
    // text is read into state and its file deleted.
    WriteFile(still, "BM");
    WriteFile(news, "{\\rtf1 Fresh news}");
    d.serve("x:1/banner.gif", still);
    d.serve("x:1/news.rtf", news);
    player.client.poll();
    EXPECT_EQ(player.state.news.bannerFile, still);
    // A still banner is not animated, and its file stays while it is shown.
    EXPECT_FALSE(player.state.news.bannerAnimated);
    EXPECT_FALSE(std::filesystem::exists(news));  // read, then deleted
    EXPECT_TRUE(std::filesystem::exists(still));

    // A GIF is decoded off the frame, once, and its file deleted; no other banner is
    // fetched meanwhile.
    const std::string gif = player.folder + "/banner.gif";
    WriteFile(gif, TwoFrameGif());
    d.serve("x:1/banner2.gif", gif);
    // The decode waits for the test, so the next banner surely arrives while it runs.
    std::promise<void> release;
    // The client's worker calls through the shared pointer it was given, so replacing the function
    // it holds, below, changes what the worker runs.
    std::shared_future<void> released = release.get_future().share();
    *player.decodeGif = [released](const std::string& file) {
        released.wait();
        return GifDecoder().loadShared(file);
    };
    // The second banner starts decoding at the next poll. banner3, arriving while that decode
    // runs, starts no download.
    player.client.onDownload("x:1/banner2.gif", lobby::download::kBanner);
    player.state.events.clear();
    player.client.poll();
    const std::size_t decoding = d.requests.size();
    player.client.onDownload("x:1/banner3.gif", lobby::download::kBanner);
    player.client.poll();
    release.set_value();
    // pollUntil gives the worker up to ten seconds of real time after the release.
    ASSERT_TRUE(player.pollUntil([&] { return player.has(lobby::LobbyEvent::BannerChanged); }));
    // No request was added while the GIF decoded.
    EXPECT_EQ(d.requests.size(), decoding);
    ASSERT_TRUE(player.state.news.bannerPicture);
    EXPECT_EQ(player.state.news.bannerPicture->frames.size(), 2u);
    EXPECT_TRUE(player.state.news.bannerAnimated);
    // The GIF's file is deleted after decoding, and the still banner it replaced is deleted too.
    EXPECT_FALSE(std::filesystem::exists(gif));
    EXPECT_FALSE(std::filesystem::exists(still));
}

// A GIF banner or logo decodes on a worker: the poll never waits for it; one that does not
// decode, or that comes after logout, leaves nothing and changes nothing.
TEST_F(LobbyFlow, DownloadedGifsDecodeOffTheFrame) {
    std::promise<void> release;
    // The decode is held until the test releases it, so the polls below run while both GIFs are
    // still undecoded.
    std::shared_future<void> released = release.get_future().share();
    *player.decodeGif = [released](const std::string& file) {
        released.wait();
        return GifDecoder().loadShared(file);
    };
    logIn("Wolves");

    const std::string logo = player.folder + "/logo.gif", banner = player.folder + "/banner.gif";
    WriteFile(logo, TwoFrameGif());
    // Starts like a GIF but holds no picture, so it fails to decode.
    WriteFile(banner, "GIF89a and then no picture");
    player.downloader.serve("x:1/logo.gif", logo);
    player.downloader.serve("x:1/banner.gif", banner);
    player.client.onDownload("x:1/logo.gif", lobby::download::kGuildLogo);
    player.client.onDownload("x:1/banner.gif", lobby::download::kBanner);
    player.state.events.clear();
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) player.client.poll();
    // Three polls take well under a second and change nothing while the decoder waits.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    EXPECT_TRUE(player.state.events.empty());
    release.set_value();
    ASSERT_TRUE(player.pollUntil([&] { return player.has(lobby::LobbyEvent::GuildLogoChanged); }));
    // The failed banner shows nothing, but its file is still removed.
    ASSERT_TRUE(player.pollUntil([&] { return !std::filesystem::exists(banner); }));
    ASSERT_TRUE(player.state.guild.logo);
    EXPECT_EQ(player.state.guild.logo->frames.size(), 2u);
    // The failed decode leaves no banner picture and no BannerChanged event.
    EXPECT_FALSE(player.has(lobby::LobbyEvent::BannerChanged));
    EXPECT_FALSE(player.state.news.bannerPicture);
    EXPECT_FALSE(std::filesystem::exists(logo));

    // A logo still decoding at logout is dropped with its file.
    WriteFile(logo, TwoFrameGif());
    // A second logo download; logging out before it finishes removes its file.
    player.client.onDownload("x:1/logo.gif", lobby::download::kGuildLogo);
    player.client.poll();
    player.client.logout();
    EXPECT_FALSE(std::filesystem::exists(logo));
}

TEST_F(LobbyFlow, AFailedAddressFileIsFetchedAgainAtTheNextAttempt) {
    // The first address download fails, but at login that request is still outstanding, so no
    // second one is made.
    player.downloader.refuse(kAddressFileUrl);
    player.client.loginPopupLoaded("10.0.0.5");
    ASSERT_TRUE(player.client.login({"ann", "pw", "Guests", "10.0.0.5"}));
    EXPECT_EQ(player.downloader.requests.size(), 1u);  // still on its way
    player.client.poll();
    // 30,000 ms without an answer brings the failure popup, which is then acknowledged.
    clock.advance(30'000);
    player.client.poll();
    player.client.acknowledgeLoginFailure();
    player.downloader.refused.clear();
    player.serveAddressFile();
    ASSERT_TRUE(player.client.login({"ann", "pw", "Guests", "10.0.0.5"}));
    // The next attempt asks for the address file again instead of using the failed one. With the
    // file served, one poll sends the login.
    EXPECT_EQ(player.downloader.requests.size(), 2u);
    player.client.poll();
    EXPECT_EQ(sentRecords().size(), 1u);
}

TEST_F(LobbyFlow, InputChecksComeInTheirOrder) {
    struct Case {
        lobby::LoginInput in;
        const char* text;
    } cases[] = {
        {{"", "", "", ""}, "You need to enter your Hearthlink username."},
        {{"a", "", "", ""}, "You need to enter your Hearthlink password."},
        {{"a", "b", "", ""}, "You need to enter either as a Guild member or be one of the Guests."},
        {{"a", "b", "Guests", ""}, "You need to type in your Internet IP address."},
    };
    for (const auto& c : cases) {
        // Login fields are checked in the order user name, password, guild, address, and only the
        // first missing one is reported.
        EXPECT_FALSE(player.client.login(c.in));
        EXPECT_EQ(player.lastNotice(), c.text);
    }
    struct RegCase {
        lobby::RegistrationInput in;
        const char* text;
    } regs[] = {
        {{"a", "b", "no-at", "r"}, "You need to enter a valid e-mail address."},
        {{"", "b", "a@b", "r"}, "You need to enter a unique Hearthlink username."},
        {{"a", "", "a@b", "r"}, "You need to enter a Hearthlink password."},
        {{"a", "b", "a@b", ""}, "You need to enter your Realm allegiance."},
    };
    for (const auto& c : regs) {
        // Registration checks the e-mail, which needs an "@", before the user name, password and
        // realm. The second row has an empty name but a valid e-mail, so the name check is the one
        // reported.
        EXPECT_FALSE(player.client.registerUser(c.in, "10.0.0.5"));
        EXPECT_EQ(player.lastNotice(), c.text);
    }
    // None of the refused inputs sends anything.
    EXPECT_TRUE(socket.sent.empty());
}

TEST_F(LobbyFlow, RegistrationLogsInAsAGuestOnlyAfterItsReply) {
    player.serveAddressFile();
    player.client.loginPopupLoaded("10.0.0.5");
    ASSERT_TRUE(player.client.registerUser({"Zoë", "pw", "z@example.org", "North"}, "10.0.0.5"));
    player.client.poll();
    ASSERT_EQ(sentRecords().size(), 1u);
    // ë is sent as the single Windows-1252 byte 0xEB.
    EXPECT_TRUE(sentRecords()[0].starts_with("*/1>/1:/Zo\xeb:/pw:/z@example.org:/North>/"));
    // Only the registration reply, with result 0, starts the guest login.
    deliver(record(1, "1:/0"));
    player.client.poll();
    ASSERT_EQ(sentRecords().size(), 2u);
    EXPECT_TRUE(sentRecords()[1].starts_with("*/1>/4:/Guests:/Zo\xeb:/pw:/1.3>/"));
    std::vector<std::string> messages;
    // The name is stored in mgs.cfg as it was typed, not as the wire byte.
    EXPECT_EQ(lobby::ReadLastLogin(player.client.mgsPath(), messages).userName, "Zoë");
    // This is record number 2, so the repeat check does not drop it; it logs in with user number
    // 3.
    deliver(record(2, "2:/0:/3:/0"));
    player.client.poll();
    EXPECT_TRUE(player.client.connection().loggedIn);
    EXPECT_EQ(player.state.guildName, "Guests");
    // A guest login never touches glds.cfg.
    EXPECT_FALSE(std::filesystem::exists(player.client.guildsPath()));
}

TEST_F(LobbyFlow, TheSavedAddressAndGuildFromTheLastLogin) {
    // The saved guild is in lower case, and the saved address is marked for use.
    lobby::WriteLastLogin(player.client.mgsPath(), {"wolves", "ann", "192.0.2.7", true});
    lobby::WriteKnownGuilds(player.client.guildsPath(), {"Bears", "Wolves"});
    player.client.open();
    auto form = player.client.loginPopupLoaded("10.0.0.5");
    // Guests leads the list, followed by the known guilds in file order.
    EXPECT_EQ(form.guilds, (std::vector<std::string>{"Guests", "Bears", "Wolves"}));
    // Guild names match by exact case, so "wolves" selects no entry and the form falls back to
    // index 0.
    EXPECT_EQ(form.selectedGuild, 0u);  // "wolves" is not listed as such
    EXPECT_EQ(form.userName, "ann");
    // The saved address replaces the one the popup was given, because its flag is set.
    EXPECT_EQ(form.address, "192.0.2.7");
}

TEST_F(LobbyFlow, ExpulsionAndLogoutLeaveTheLobby) {
    logIn("Wolves");
    // Command 29 expels the player.
    deliver(record(2, "29"));
    player.client.poll();
    EXPECT_FALSE(player.client.connection().loggedIn);
    EXPECT_FALSE(socket.isOpen());
    // Expulsion also clears the client id, closes the socket and releases the downloader once.
    EXPECT_EQ(player.client.connection().clientId, 0);
    EXPECT_EQ(player.lastNotice(), "You've been booted from your Guild. Please log on with another Guild.");
    EXPECT_TRUE(player.has(lobby::LobbyEvent::LeaveToTitle));
    EXPECT_EQ(player.downloader.released, 1);
}

TEST(LobbyFiles, MissingAndMalformedFilesGiveDefaultsAndSayWhere) {
    // The cases read from a fresh temporary folder, and messages gathers every complaint.
    std::string folder = MakeTempFolder();
    std::vector<std::string> messages;
    EXPECT_EQ(lobby::ReadLastLogin(folder + "/mgs.cfg", messages).userName, "");
    EXPECT_TRUE(lobby::ReadKnownGuilds(folder + "/glds.cfg", messages).empty());
    auto settings = lobby::ReadLobbySettings(folder + "/lobby.cfg", messages);
    // Missing files bring no complaint, and lobby.cfg is written with its defaults.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(settings.webHost, "127.0.0.1:8080");
    EXPECT_EQ(settings.serverPort, 677);
    EXPECT_TRUE(std::filesystem::exists(folder + "/lobby.cfg"));  // written for editing

    // The fourth line must be a flag. "maybe" makes the whole read fall back, and the message
    // names the file and the line.
    WriteFile(folder + "/mgs.cfg", "\"Wolves\"\r\n\"ann\"\r\n\"1.2.3.4\"\r\nmaybe\r\n");
    EXPECT_EQ(lobby::ReadLastLogin(folder + "/mgs.cfg", messages).guild, "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("mgs.cfg, line 4"), std::string::npos) << messages[0];

    WriteFile(folder + "/lobby.cfg", "\"127.0.0.1:9000\"\r\n70000\r\n\"\"\r\n");
    EXPECT_EQ(lobby::ReadLobbySettings(folder + "/lobby.cfg", messages).serverPort, 677);
    EXPECT_NE(messages.back().find("lobby.cfg, line 2"), std::string::npos) << messages.back();
    // A third line that is not a valid public key makes all the settings fall back, the web host
    // included.
    WriteFile(folder + "/lobby.cfg", "\"127.0.0.1:9000\"\r\n7000\r\n\"abc\"\r\n");
    EXPECT_EQ(lobby::ReadLobbySettings(folder + "/lobby.cfg", messages).webHost, "127.0.0.1:8080");
    EXPECT_NE(messages.back().find("public key"), std::string::npos) << messages.back();

    // glds.cfg: Guests and empty names go at the next rewrite after a login.
    lobby::RewriteKnownGuildsAfterLogin(folder + "/glds.cfg", {"Bears", "Guests", "", "guests", "Wolves"});
    EXPECT_EQ(lobby::ReadKnownGuilds(folder + "/glds.cfg", messages),
              (std::vector<std::string>{"Bears", "guests", "Wolves"}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tv::testing
