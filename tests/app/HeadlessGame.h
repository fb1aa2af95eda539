#pragma once
// The whole program headless: the real screens in the real frame loop, driven through the
// headless host, with a manual clock, a recording painter and the fakes of every platform
// part (a lobby that never reaches a server).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "lobby/LobbyTestDoubles.h"
#include "lobby/screens/LobbyPlatform.h"
#include "platform/StdRandom.h"
#include "platform/download/FakeDownloader.h"
#include "platform/fake/FakeEngineView.h"
#include "support/FakeAudioBackend.h"
#include "support/FakeServices.h"
#include "support/ManualClock.h"
#include "ui/HeadlessHost.h"
#include "ui/RecordingPainter.h"

namespace tv::testing {

class HeadlessGame : public ::testing::Test {
protected:
    // A game folder with the shipped item catalogue and media-root file.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tv_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const char* file : {"items.dat", "tvc.dat"})
            std::filesystem::copy_file(std::filesystem::path(SHIPPED_CONTENT_DIR) / file, folder / file);
        lobby.makeSocket = [] { return std::make_unique<FakeUdpSocket>(); };
        lobby.makeDownloader = [] { return std::make_unique<FakeDownloader>(); };
        lobby.resolve = [](const std::string&, std::uint16_t) { return std::optional<UdpAddress>(); };
        lobby.makePictureLoader = [] { return std::unique_ptr<AnimatedPictureLoader>(); };
        lobby.startProgram = [](const std::string&) { return false; };
        lobby.detectAddress = [] { return std::string("127.0.0.1"); };
    }
    void TearDown() override {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string gameFolder() const { return folder.string() + "/"; }

    void startApp() {
        app = std::make_unique<App>(gameFolder());
        app->start(AppParts{host, painter, clock, random, audio, true,
                            [this](AudioBackend&) {
                                auto made = std::make_unique<FakeMediaFactory>();
                                media = made.get();
                                return made;
                            },
                            system, views, &dialogs, nullptr, &lobby});
    }
    // Turns 1000/60 ms apart; each starts with an empty record of what was drawn.
    bool turns(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(16);
            painter.clear();
            if (!app->turn()) return false;
        }
        return true;
    }
    void clickAt(int x, int y) {
        host.click({x, y});
        turns(1);
    }

    std::filesystem::path folder;
    ui::HeadlessHost host;
    ui::RecordingPainter painter;
    tv::ManualClock clock;
    StdRandom random{1};
    FakeAudioBackend audio;
    FakeMediaFactory* media = nullptr;
    FakeSystem system;
    FakeEngineViews views;
    FakeFileDialogs dialogs;
    LobbyPlatform lobby;
    std::unique_ptr<App> app;
};

}  // namespace tv::testing
