#pragma once
// A player's whole game (screens headless, test doubles) with its lobby client on a real
// socket, driven together with a real server by the harness's rounds and clock.
#include <filesystem>
#include <memory>

#include "LobbyClientFixture.h"
#include "lobby/LobbyClient.h"
#include "lobby/screens/GuildGameScreens.h"
#include "server/LobbyHarness.h"
#include "support/TestGame.h"

namespace tv::testing {

class LobbySeat {
public:
    LobbySeat(LobbyHarness& h, float draw)
        : h_(h),
          folder(MakeTempFolder()),
          random(draw),
          client(t.game.lobby, t.game.session,
                 lobby::LobbyServices{socket, h.clock, random, downloader,
                                      [server = h.address()](const std::string& host,
                                                             std::uint16_t port) -> std::optional<UdpAddress> {
                                          if (host != "127.0.0.1") return std::nullopt;
                                          return UdpAddress{server.ip, port == 677 ? server.port : port};
                                      },
                                      [](const std::string&) { return true; },
                                      [](const std::string& file) { return GifDecoder().loadShared(file); },
                                      [](const std::string&) { return false; }},
                 folder) {
        // Screen timers and pollers then run on the same manual clock as the client.
        t.game.services.clock = &h.clock;
        RegisterGuildGameScreens(t.game);
        // The character screens that follow a hand-over, as stand-ins that remember it.
        for (const char* id : {screen_ids::mnc, screen_ids::cust})
            t.navigator.registerScreen(id, [this, id](const std::any& questPath) {
                handedOver = id;
                if (const auto* path = std::any_cast<std::string>(&questPath)) handedOverQuest = *path;
                return std::make_unique<ui::Screen>(id, ui::Rect{0, 0, 10, 10});
            });
        // The address file, a quoted local address ending in CR LF, is served from the seat's
        // folder at the address-file URL.
        WriteFile(folder + "/msip.txt", "\"127.0.0.1\"\r\n");
        downloader.serve(kAddressFileUrl, folder + "/msip.txt");
        client.firstLocalPort = 0;
        h.extras.push_back([this] { turn(); });
    }
    ~LobbySeat() { std::filesystem::remove_all(folder); }

    std::string handedOver;       // the character screen a hand-over opened
    std::string handedOverQuest;  // the custom quest it was told to load

    // One turn of the frame loop: the lobby, the pollers, the timers and the screens.
    void turn() {
        // Read once so that the pollers, timers and screen ticks of one turn all see the same
        // time.
        std::uint32_t now = h_.clock.nowMs();
        client.poll();
        t.pollers.run(now);
        t.screens.runTimers(now);
        t.screens.tick(now);
        t.screens.collectUnloaded();
    }

    void registerAs(const std::string& name) {
        client.open();
        client.loginPopupLoaded("127.0.0.1");
        ASSERT_TRUE(client.registerUser({name, "pw-" + name, name + "@example.org", "North"}, "127.0.0.1"));
        // pump runs harness rounds, each of which turns this seat, until the connection is logged
        // in and the chat room is joined.
        ASSERT_TRUE(h_.pump([&] { return loggedIn(); })) << name;
        h_.settle();
    }
    void loginAs(const std::string& name, const std::string& guild) {
        client.logout();
        h_.settle();
        client.open();
        client.loginPopupLoaded("127.0.0.1");
        ASSERT_TRUE(client.login({name, "pw-" + name, guild, "127.0.0.1"}));
        ASSERT_TRUE(h_.pump([&] { return loggedIn(); })) << name;
        h_.settle();
    }
    bool loggedIn() { return client.connection().loggedIn && t.game.lobby.chat.roomJoined; }

    template <class ScreenT>
    ScreenT& open(const char* id) {
        auto* screen = t.navigator.open<ScreenT>(id, &client);
        EXPECT_NE(screen, nullptr) << id;
        return *screen;
    }
    template <class ScreenT = ui::Screen>
    ScreenT* find(const char* id) {
        // Null when no screen has that id or the screen is of another type.
        return dynamic_cast<ScreenT*>(t.navigator.find(id));
    }
    // Clicks the middle of a control as the player would.
    void click(const ui::Screen& screen, const ui::Control& control) {
        ui::InputEvent e;
        // The screen's origin plus the control's centre: a screen at (100, 50) and a control at x
        // 10, y 20, 40 by 10 give (130, 75).
        e.pos = {screen.rect.x + control.rect.x + control.rect.w / 2,
                 screen.rect.y + control.rect.y + control.rect.h / 2};
        e.kind = ui::InputEvent::Kind::MouseDown;
        t.screens.handleInput(e);
        e.kind = ui::InputEvent::Kind::MouseUp;
        t.screens.handleInput(e);
        // Popups closed by the click are freed now, so find returns null for them right after.
        t.screens.collectUnloaded();
    }
    bool noticed(const std::string& text) const {
        for (const auto& n : t.game.lobby.notices)
            if (n.text == text) return true;
        return false;
    }
    std::size_t notices() const { return t.game.lobby.notices.size(); }
    lobby::LobbyState& state() { return t.game.lobby; }

    TestGame t;

private:
    LobbyHarness& h_;

public:
    std::string folder;
    FixedRandom random;
    FakeDownloader downloader;
    PosixUdpSocket socket;
    // Declared last because its constructor takes the game state, socket, random source,
    // downloader and folder declared above it.
    lobby::LobbyClient client;
};

}  // namespace tv::testing
