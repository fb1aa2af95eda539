/*
 * Builds a whole test game whose lobby talks over loopback UDP to the server run by a
 * LobbyHarness, sharing that harness's clock. The constructor writes a temporary folder holding
 * the lobby settings, the server-address file, a news page and a two-frame banner. It then
 * installs a platform whose downloader serves those files under kWeb, registers the lobby shell
 * screens and opens the title screen. Its frame step turn() is handed to the harness, so the
 * harness's pumping also runs this game. click() and type() turn controls into mouse and key
 * events, the way a player would produce them.
 */
#pragma once
// A whole test game whose lobby talks to a real lobby server on loopback. Downloads are
// served from files the test writes; the server and the game share the test's clock.
#include <filesystem>
#include <fstream>

#include "LobbyClientFixture.h"
#include "lobby/LobbyFiles.h"
#include "lobby/screens/Form1.h"
#include "lobby/screens/LobbyPopups.h"
#include "lobby/screens/LobbyScreenIds.h"
#include "lobby/screens/LobbyShellScreens.h"
#include "lobby/screens/LoginScreens.h"
#include "platform/download/FakeDownloader.h"
#include "platform/gif/GifDecoder.h"
#include "platform/udp/PosixUdpSocket.h"
#include "server/LobbyHarness.h"
#include "start/screens/Strt.h"
#include "support/TestGame.h"
#include "ui/RecordingPainter.h"

namespace tv::testing {

// mkdtemp rewrites the trailing XXXXXX of the writable pattern buffer in place and creates that
// directory, so every game gets a folder of its own.
inline std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lobby-screens-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

inline void Write(const std::string& path, const std::string& content) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before anything reads it.
    std::ofstream(path, std::ios::binary) << content;
}

// The host:port prefix, with no scheme, under which the fake downloader answers every request.
inline constexpr const char* kWeb = "127.0.0.1:8080/";

struct LobbyGame : TestGame {
    explicit LobbyGame(LobbyHarness& harness, const std::string& publicKey = "")
        : h(harness), folder(TempFolder()) {
        // Both folders end in a slash because the game appends bare file names to them.
        settings.dataFolder = folder + "/";
        settings.folders.gameFolder = folder + "/";
        game.services.clock = &h.clock;
        lobby::LobbySettings lobbyCfg;
        // The lobby must dial the port the harness's server actually listens on.
        lobbyCfg.serverPort = h.address().port;
        lobbyCfg.updatePublicKey = publicKey;
        lobby::WriteLobbySettings(folder + "/lobby.cfg", lobbyCfg);
        // The quoted address with CRLF is the content the lobby downloads to find the server.
        Write(folder + "/msip.txt", "\"127.0.0.1\"\r\n");
        Write(folder + "/news.rtf",
              "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\qc\\b\\fs32 Thornvale News\\b0\\par"
              "\\ql\\cf1 The crypt is open.\\par}");
        Write(folder + "/banner.gif", TwoFrameGif());

        LobbyPlatform p;
        p.makeSocket = [] { return std::make_unique<PosixUdpSocket>(); };
        // The factory reads serveAddressFile and served when the lobby calls it, not here, so
        // tests change them before opening the lobby; downloader keeps a non-owning pointer to the
        // newest instance so later serve() calls reach it.
        p.makeDownloader = [this] {
            auto d = std::make_unique<FakeDownloader>();
            if (serveAddressFile) d->serve(std::string(kWeb) + "msip.txt", folder + "/msip.txt");
            d->serve(std::string(kWeb) + "news.rtf", folder + "/news.rtf");
            d->serve(std::string(kWeb) + "banner.gif", folder + "/banner.gif");
            for (const auto& [address, file] : served) d->serve(address, file);
            downloader = d.get();
            return d;
        };
        p.resolve = ResolveUdpAddress;
        p.makePictureLoader = [] { return std::make_unique<GifDecoder>(); };
        // Update packages are recorded instead of run; returning true reports a successful start.
        p.startProgram = [this](const std::string& path) {
            programs.push_back(path);
            return true;
        };
        p.detectAddress = [] { return std::string("127.0.0.1"); };
        p.firstLocalPort = 0;
        RegisterLobbyShellScreens(game, p);
        navigator.open(screen_ids::strt);
        // The lambda holds this, so the harness's steps drive this game's frame.
        h.extras.push_back([this] { turn(); });
    }
    ~LobbyGame() {
        // Screens are dropped before the folder they were given is removed.
        screens.clear();
        std::filesystem::remove_all(folder);
    }

    // One turn of the frame loop: pollers, timers, screens.
    void turn() {
        // Order per turn: network pollers first, so timers and screen ticks see the replies
        // already handled; unloaded screens are collected last.
        pollers.run(h.clock.now);
        screens.runTimers(h.clock.now);
        screens.tick(h.clock.now);
        screens.collectUnloaded();
    }

    template <class T = ui::Screen>
    T* screen(const std::string& id) const {
        // Null when no screen has that id or it is of another type.
        return dynamic_cast<T*>(navigator.find(id));
    }
    // Dereferences without a check, so Form1 must already be open.
    Form1& lobby() const { return *screen<Form1>(screen_ids::Form1); }
    lobby::LobbyState& state() { return game.lobby; }

    void click(const ui::Control& control) {
        ui::Screen& s = *control.screen();
        ui::InputEvent e;
        // The control's rect is relative to its screen, so the press lands at its centre in window
        // coordinates: a screen at (100,50) and a control at (10,20) sized 40x30 give (130,85).
        e.pos = {s.rect.x + control.rect.x + control.rect.w / 2, s.rect.y + control.rect.y + control.rect.h / 2};
        e.kind = ui::InputEvent::Kind::MouseDown;
        screens.handleInput(e);
        e.kind = ui::InputEvent::Kind::MouseUp;
        screens.handleInput(e);
        // Screens closed by the click are gone before the test looks for them.
        screens.collectUnloaded();
    }
    // Types into a text field of the focused screen, then presses Enter when asked.
    void type(ui::TextBox& box, const std::string& text, bool enter = false) {
        // The click focuses the box. Each code point is then sent as one KeyDown, so "ü" is one
        // event, not two bytes.
        click(box);
        for (char32_t c : ui::toU32(text)) {
            ui::InputEvent e;
            e.kind = ui::InputEvent::Kind::KeyDown;
            e.ch = c;
            screens.handleInput(e);
        }
        if (enter) {
            ui::InputEvent e;
            e.kind = ui::InputEvent::Kind::KeyDown;
            e.key = ui::keys::Return;
            screens.handleInput(e);
        }
    }

    // The title's Online button, then the login popup's timer.
    Mppopa& openLobby() {
        click(screen<Strt>(screen_ids::strt)->mpb);
        h.advance(200, 50);
        auto* login = screen<Mppopa>(screen_ids::mppopa);
        // Throwing stops the test here instead of it dereferencing a missing popup later.
        if (!login) throw std::runtime_error("the login popup did not open");
        return *login;
    }
    std::string popupText(const char* id) const {
        auto* p = screen<LobbyMessagePopup>(id);
        // Empty both when the popup does not exist and when it is hidden.
        return p && p->visible ? p->Label2.text : "";
    }
    std::vector<std::string> chatLines() const { return Lines(lobby().rtf1); }
    // Concatenates each paragraph's runs, so colours and fonts are dropped and one paragraph gives
    // one string.
    static std::vector<std::string> Lines(const ui::RichTextBox& box) {
        std::vector<std::string> out;
        for (const auto& p : box.paragraphs()) {
            std::string line;
            for (const auto& run : p) line += run.text;
            out.push_back(line);
        }
        return out;
    }

    LobbyHarness& h;
    std::string folder;
    std::map<std::string, std::string> served;  // more downloads, given before the lobby opens
    FakeDownloader* downloader = nullptr;
    std::vector<std::string> programs;  // update packages started
    bool serveAddressFile = true;
};

}  // namespace tv::testing
