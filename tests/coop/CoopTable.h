#pragma once
// Two whole games in one process at one table: each player's game with its own folder,
// window host and peer transport, the lobby server between them, and the steps that take
// both from the title into the village together.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/App.h"
#include "character/screens/Cc.h"
#include "inventory/screens/Gve.h"
#include "level/screens/Form3.h"
#include "lobby/LobbyClient.h"
#include "lobby/LobbyFiles.h"
#include "lobby/screens/Form1.h"
#include "lobby/screens/GameJoin.h"
#include "lobby/screens/GamePopups.h"
#include "lobby/screens/HostedGame.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "lobby/screens/LoginScreens.h"
#include "multiplayer/CoopSession.h"
#include "platform/StdRandom.h"
#include "platform/download/FakeDownloader.h"
#include "platform/enet/EnetPeerTransport.h"
#include "platform/fake/FakeEngineView.h"
#include "platform/gif/GifDecoder.h"
#include "platform/udp/PosixUdpSocket.h"
#include "quest/screens/GameScreenIds.h"
#include "server/LobbyHarness.h"
#include "start/screens/Pop.h"
#include "support/FakeAudioBackend.h"
#include "support/FakeServices.h"
#include "support/LossyUdpRelay.h"
#include "support/ShippedGameCopy.h"
#include "ui/HeadlessHost.h"
#include "ui/Navigator.h"
#include "ui/RecordingPainter.h"
#include "ui/ScreenStack.h"

namespace tv::testing {

namespace fs = std::filesystem;

constexpr std::uint32_t TURN_MS = 16;
constexpr int VK_UP = 38;
constexpr const char* kWeb = "127.0.0.1:8080/";

// One player's whole game, its lobby pointed at the harness's server.
class Player {
public:
    Player(LobbyHarness& h, const std::string& name, std::uint16_t sessionPort, std::uint16_t joinPort)
        : name(name), folder(fs::temp_directory_path() / ("tv_coop_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        CopyShippedGameFolder(SHIPPED_GAME_FOLDER, folder);
        lobby::LobbySettings cfg;
        cfg.serverPort = h.address().port;
        lobby::WriteLobbySettings((folder / "lobby.cfg").string(), cfg);
        std::ofstream(folder / "msip.txt") << "\"127.0.0.1\"\r\n";
        platform.makeSocket = [] { return std::make_unique<PosixUdpSocket>(); };
        platform.makeDownloader = [this] {
            auto d = std::make_unique<FakeDownloader>();
            d->serve(std::string(kWeb) + "msip.txt", (folder / "msip.txt").string());
            return d;
        };
        platform.resolve = ResolveUdpAddress;
        platform.makePictureLoader = [] { return std::make_unique<GifDecoder>(); };
        platform.detectAddress = [] { return std::string("127.0.0.1"); };
        platform.firstLocalPort = 0;
        platform.inGamePort = 0;
        platform.sessionPort = sessionPort;
        platform.joinPort = joinPort;
        app = std::make_unique<App>(folder.string() + "/");
        AppParts parts{host, painter, h.clock, random, audio, true,
                       [](AudioBackend&) { return std::make_unique<FakeMediaFactory>(); }, system, views, &dialogs};
        parts.peers = &peers;
        parts.lobby = &platform;
        app->start(std::move(parts));
    }
    ~Player() {
        app.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void turn() {
        painter.clear();
        app->turn();
    }
    ui::Screen* screen(const char* id) const { return app->screens().find(id); }
    template <class T>
    T* screen(const char* id) const {
        return app->screens().find<T>(id);
    }
    void click(const char* id, const char* control) {
        ui::Screen* s = screen(id);
        ASSERT_NE(s, nullptr) << name << ": " << id << " is not open; popup: " << popupText();
        ui::Control* c = s->find(control);
        ASSERT_NE(c, nullptr) << id << " has no " << control;
        host.click({s->rect.x + c->rect.x + c->rect.w / 2, s->rect.y + c->rect.y + c->rect.h / 2});
    }
    void keyEvent(int key, bool down) {
        ui::InputEvent e;
        e.kind = down ? ui::InputEvent::Kind::KeyDown : ui::InputEvent::Kind::KeyUp;
        e.key = key;
        host.queue(e);
    }
    std::string popupText() const {
        const Pop* pop = app->screens().find<Pop>(screen_ids::pop);
        return pop && pop->visible ? pop->Label2.text : "";
    }
    Game& game() { return app->game(); }
    lobby::LobbyClient* client() {
        auto* lobby = screen<Form1>(screen_ids::Form1);
        return lobby ? &lobby->client() : nullptr;
    }
    Form3* gameScreen() const { return screen<Form3>(screen_ids::Form3); }
    FakeEngine3D& levelEngine() const { return dynamic_cast<FakeEngine3D&>(gameScreen()->engine()); }
    bool inPlay() {
        return gameScreen() && !game().quest.paused && !game().level.cutsceneActive &&
               game().level.warmUp >= WARM_UP_FRAMES;
    }
    std::string messages() const { return gameScreen() ? gameScreen()->text1.text : ""; }
    bool said(const std::string& line) const { return messages().find(line) != std::string::npos; }
    Single& value(int record) { return game().character.items[static_cast<std::size_t>(record)].value; }
    const FakeEngine3D::Actor* avatar() {
        const SessionState& s = game().session;
        return gameScreen() && s.partnerAvatarShown ? levelEngine().actor(s.partnerActor) : nullptr;
    }

    std::string name;
    fs::path folder;
    ui::HeadlessHost host;
    ui::RecordingPainter painter;
    StdRandom random{7};
    FakeAudioBackend audio;
    FakeSystem system;
    FakeEngineViews views;
    FakeFileDialogs dialogs;
    EnetPeerTransport peers;
    LobbyPlatform platform;
    std::unique_ptr<App> app;
};

// Free UDP ports for the host's session: the system picks one, which is then let go.
inline std::uint16_t FreeUdpPort() {
    PosixUdpSocket probe;
    probe.open("127.0.0.1", 0);
    return probe.localPort();
}

// Two players and the lobby server between them; `lossy` puts the relay that drops
// 10% of the datagrams between the joiner and the host.
class CoopTable {
public:
    void seat(bool lossy) {
        ASSERT_TRUE(fs::exists(fs::path(SHIPPED_GAME_FOLDER) / "lvl" / "village.lvl"))
            << "the main quest's levels are missing from " << SHIPPED_GAME_FOLDER;
        const std::uint16_t port = FreeUdpPort();
        if (lossy) relay = std::make_unique<testsupport::LossyUdpRelay>(port, 0.1);
        ann = std::make_unique<Player>(h, "ann", port, port);
        bob = std::make_unique<Player>(h, "bob", port, relay ? relay->port() : port);
        h.extras.push_back([this] {
            ann->turn();
            bob->turn();
        });
    }
    void unseat() {
        h.extras.clear();
        bob.reset();
        ann.reset();
    }
    // Turns of both games (and the server) until `done`, at most `limit`.
    template <class Done>
    bool play(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            h.clock.advance(TURN_MS);
            h.round();
            // The server's store and the relay work on threads of their own: give them a moment.
            if (i % 4 == 0) ::usleep(1000);
        }
        return done();
    }
    void turns(int n) {
        play([] { return false; }, n);
    }

    // The title's Online button, New user, the registration form.
    void registerThroughLobby(Player& p) {
        ASSERT_TRUE(play([&] { return p.screen(screen_ids::strt) != nullptr; }, 300));
        turns(5);
        p.click(screen_ids::strt, "mpb");
        ASSERT_TRUE(play([&] { return p.screen(screen_ids::mppopa) != nullptr; }, 300)) << p.popupText();
        p.click(screen_ids::mppopa, "Image3");
        ASSERT_TRUE(play([&] { return p.screen(screen_ids::Form2) != nullptr; }, 100));
        auto* form2 = p.screen<Form2>(screen_ids::Form2);
        form2->Text1.text = p.name;
        form2->Text2.text = "pw-" + p.name;
        form2->Text3.text = p.name + "@example.org";
        form2->Text4.text = "North";
        p.click(screen_ids::Form2, "Command1");
        ASSERT_TRUE(play([&] { return p.game().lobby.chat.roomJoined; }, 600))
            << p.name << " " << p.popupText() << " " << (p.screen(screen_ids::hlconnect) != nullptr) << " "
            << (p.screen(screen_ids::Form2) != nullptr) << h.logText.str();
    }
    // Main Quest's New, a warrior named after the player, confirmed: the loader follows.
    void createCharacter(Player& p) {
        ASSERT_TRUE(play([&] { return p.screen(screen_ids::mnc) != nullptr; }, 100));
        turns(2);
        p.click(screen_ids::mnc, "Command1");
        ASSERT_TRUE(play([&] { return p.screen(screen_ids::cc) != nullptr; }, 100)) << p.popupText();
        turns(2);
        p.screen<Cc>(screen_ids::cc)->Text1.text = p.name == "ann" ? "Ann" : "Bob";
        p.click(screen_ids::cc, "Command3");
    }
    // Escape skips the opening cutscene; then the level's warm-up.
    void reachPlay(Player& p) {
        ASSERT_TRUE(play(
            [&] {
                if (p.game().level.cutsceneActive) p.keyEvent(ui::keys::Escape, true);
                return p.inPlay();
            },
            3000))
            << p.name << ": " << p.popupText();
    }

    // The player steps into the village's trigger to the forest (the way opened) and plays on there.
    void walkToTheForest(Player& p) {
        const std::vector<TriggerRecord>& triggers = p.game().quest.level.locationTriggers;
        auto gate = std::find_if(triggers.begin(), triggers.end(),
                                 [](const TriggerRecord& t) { return t.targetNode == "forest.lvl"; });
        ASSERT_NE(gate, triggers.end());
        p.value(gate->variable) = static_cast<Single>(gate->value) + 1;
        p.levelEngine().CameraSetPosition(gate->x, gate->y, gate->z);
        ASSERT_TRUE(play([&] { return p.game().quest.currentNode == "forest.lvl" && p.inPlay(); }, 3000))
            << p.name << ": " << p.game().quest.currentNode << " " << p.popupText();
    }

    // Both register; ann creates a game with a password and picks the main quest; bob
    // finds it in the list, joins with the password; both reach the village.
    void meetInTheVillage() {
        registerThroughLobby(*ann);
        registerThroughLobby(*bob);
        lobby::LobbyClient& watcher = *bob->client();

        // Ann creates a game with a password and picks the main quest.
        ann->game().navigator().open(screen_ids::creategame, ann->client());
        turns(2);
        auto* create = ann->screen<CreateGamePopup>(screen_ids::creategame);
        ASSERT_NE(create, nullptr);
        create->Text4.text = "Barrow run";
        create->Text1.text = "s3cret";
        ann->click(screen_ids::creategame, "Command1");
        ASSERT_TRUE(play([&] { return ann->screen(screen_ids::mphostpopa) != nullptr; }, 100));
        ann->click(screen_ids::mphostpopa, "Command3");
        createCharacter(*ann);
        reachPlay(*ann);
        EXPECT_TRUE(ann->game().session.multiplayerActive && ann->game().session.hostingGame);
        EXPECT_EQ(ann->screen(screen_ids::Form1), nullptr) << "the host left the lobby";

        // Bob finds it in the list and joins with the password.
        ASSERT_TRUE(play([&] { return !watcher.state().games.lines.empty(); }, 600));
        EXPECT_EQ(watcher.state().games.lines.front().text.rfind("- Barrow run | Host: ann | main.qst | Pass", 0), 0u);
        JoinListedGame(bob->game(), watcher, 0);
        turns(2);
        auto* gpass = bob->screen<GamePasswordPopup>(screen_ids::gpass);
        ASSERT_NE(gpass, nullptr);
        gpass->Text2.text = "s3cret";
        bob->click(screen_ids::gpass, "Command1");
        createCharacter(*bob);
        reachPlay(*bob);
        EXPECT_EQ(bob->screen(screen_ids::Form1), nullptr) << "the joiner left the lobby";
    }

    LobbyHarness h;
    std::unique_ptr<testsupport::LossyUdpRelay> relay;
    std::unique_ptr<Player> ann, bob;
};

}  // namespace tv::testing
