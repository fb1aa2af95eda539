// The public status page: what the lobby publishes, what the web host serves and what a
// browser shows of it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "LobbyHarness.h"
#include "server/StatusPage.h"
#include "server/WebHost.h"

namespace tv::testing {
namespace {

// Two users in rooms, one more host of a listed game; one room's name needs escaping.
class StatusPageTest : public ::testing::Test {
protected:
    // The harness gets three rooms: one needs HTML escaping and one stays empty.
    StatusPageTest() : h([](server::ServerConfig& c) { c.rooms = {"Lobby", "<Trade & Barter>", "Quiet"}; }) {}

    void SetUp() override {
        ScriptedClient& ann = h.join("ann", 0.25f);
        ScriptedClient& bob = h.join("bob", 0.35f);
        ScriptedClient& cat = h.join("cat", 0.45f);
        lobby::request::ChooseRoom(bob.lobby, "Lobby");
        lobby::request::ChooseRoom(cat.lobby, "<Trade & Barter>");
        // Waiting until both have the full user list makes sure their room choices took effect
        // before ann leaves.
        ASSERT_TRUE(h.pump([&] { return bob.saw("users-complete") && cat.saw("users-complete"); }));
        // ann logs out and disconnects, so the status counts only bob and cat.
        lobby::request::Logout(ann.lobby);
        ann.lobby.loggedIn = false;
        ann.lobby.close();
        // The game this announces becomes the one listed game.
        host = std::make_unique<AnnouncedGame>(h);
        lobby::request::CreateGame(host->link, {"Swamp run", "", "127.0.0.1", "1", "ISDN", "main.qst", "Guests", "ann"});
        ASSERT_TRUE(h.pump([&] { return host->link.hostedGameNumber().has_value(); }));
        h.settle();
    }

    LobbyHarness h;
    std::unique_ptr<AnnouncedGame> host;
};

TEST_F(StatusPageTest, CountsUsersRoomsAndGamesAndNamesNoOne) {
    const server::LobbyStatus status = h.server->status();
    // Rooms keep their configured order, and Quiet is listed with zero users.
    EXPECT_EQ(status.usersOnline, 2u);
    EXPECT_EQ(status.listedGames, 1u);
    EXPECT_EQ(status.rooms, (std::vector<server::LobbyStatus::Room>{{"Lobby", 1}, {"<Trade & Barter>", 1}, {"Quiet", 0}}));

    // The 10 comes back as the page's refresh interval in the meta tag.
    const std::string html = server::StatusPageHtml(status, 10);
    EXPECT_NE(html.find("<meta http-equiv=\"refresh\" content=\"10\">"), std::string::npos);
    EXPECT_NE(html.find("<strong id=\"users\">2</strong>"), std::string::npos);
    EXPECT_NE(html.find("<strong id=\"games\">1</strong>"), std::string::npos);
    EXPECT_NE(html.find("<td>&lt;Trade &amp; Barter&gt;</td>"), std::string::npos);
    // No user, game or address may appear, and the room name only in escaped form.
    for (const char* secret : {"ann", "bob", "cat", "Swamp", "127.0.0.1", "<Trade"})
        EXPECT_EQ(html.find(secret), std::string::npos) << secret;
}

TEST_F(StatusPageTest, TheWebHostServesWhatWasPublishedLast) {
    server::ServerConfig config;
    config.webPort = 0;
    server::WebHost web(config);
    std::string error;
    ASSERT_TRUE(web.start(error)) << error;
    httplib::Client client("127.0.0.1", web.port());
    auto before = client.Get("/status");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->status, 404);  // nothing published yet

    const std::string html = server::StatusPageHtml(h.server->status(), 10);
    web.publishStatusPage(html);
    // The query string still matches /status.
    auto page = client.Get("/status?refresh");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page->body, html);
    web.stop();
}

// The page as a browser lays it out: headless Chromium's document after loading it.
TEST_F(StatusPageTest, ABrowserShowsTheCounts) {
    // The test fails rather than skips when the browser is absent.
    ASSERT_TRUE(std::filesystem::exists(THORNVALE_CHROMIUM)) << "chromium is not installed (scripts/install-deps)";
    server::ServerConfig config;
    config.webPort = 0;
    server::WebHost web(config);
    std::string error;
    ASSERT_TRUE(web.start(error)) << error;
    web.publishStatusPage(server::StatusPageHtml(h.server->status(), 10));

    const auto profile = std::filesystem::temp_directory_path() / ("status-page-chromium-" + std::to_string(::getpid()));
    // timeout 60 bounds a hung browser. The per-process profile folder is removed afterwards, and
    // stderr is dropped so only the DOM is read.
    const std::string command = std::string("timeout 60 ") + THORNVALE_CHROMIUM +
                                " --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir=" +
                                profile.string() + " --dump-dom http://127.0.0.1:" + std::to_string(web.port()) +
                                "/status 2>/dev/null";
    std::string dom;
    if (FILE* out = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;) dom.append(buffer, got);
        // This is zero only when the browser, run under timeout, exited cleanly.
        EXPECT_EQ(::pclose(out), 0) << command;
    }
    std::filesystem::remove_all(profile);
    web.stop();
    // The checks run on the DOM as the browser parsed it, so the escaped room name must survive
    // parsing and serialising.
    EXPECT_NE(dom.find("<title>Hearthlink lobby status</title>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<strong id=\"users\">2</strong>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<strong id=\"games\">1</strong>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<td>&lt;Trade &amp; Barter&gt;</td>"), std::string::npos) << dom;
}

}  // namespace
}  // namespace tv::testing
