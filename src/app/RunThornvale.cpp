#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <memory>
#include <thread>

#include "app/App.h"
#include "app/AppSystem.h"
#include "common/Paths.h"
#include "platform/StdRandom.h"
#include "platform/enet/EnetPeerTransport.h"
#include "platform/SystemClock.h"
#include "platform/sdlaudio/SdlAudioBackend.h"
#include "platform/video/FfmpegMediaPlayer.h"
#include "ui/IrrPainter.h"
#include "ui/IrrlichtEngineViews.h"
#include "ui/TtfText.h"
#include "ui/Window.h"

namespace tv {

namespace {

// A display that is still starting (a virtual one launched just before us) gets a few
// more chances.
std::unique_ptr<ui::Window> openWindow(const ui::WindowOptions& options) {
    for (int attempt = 1;; ++attempt) {
        try {
            return std::make_unique<ui::Window>(options);
        } catch (const std::exception& e) {
            if (attempt == 4) {
                std::fprintf(stderr, "thornvale: %s\n", e.what());
                return nullptr;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
}

}  // namespace

int RunThornvale(const std::string& dataFolder, const GameCommandLine& line) {
    App app(dataFolder);
    Settings& settings = app.game().settings;
    // Only for this run: rez.cfg keeps its own choice.
    if (line.fullScreen) settings.useDisplayMode = *line.fullScreen;
    if (!line.questFile.empty()) app.openQuestAtTitle(line.questFile);

    // The sound device opens while the window and its renderer start: both take a while.
    std::future<std::unique_ptr<SdlAudioBackend>> audioOpening =
        std::async(std::launch::async, [] { return std::make_unique<SdlAudioBackend>(); });
    ui::WindowOptions options;
    options.fullScreen = settings.useDisplayMode;
    options.scale = line.scale;
    options.screenshotFolder = JoinPath(settings.userFolders.data, "screenshots");
    std::unique_ptr<ui::Window> window = openWindow(options);
    if (!window) return 1;
    ui::TtfFonts fonts;
    ui::IrrPainter painter(window->driver(), fonts);
    AppSystem system(*window, settings.useDisplayMode);
    SystemClock clock;
    StdRandom random(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    const std::unique_ptr<SdlAudioBackend> audio = audioOpening.get();
    ui::IrrlichtEngineViews views(window->device());

    EnetPeerTransport peers;
    AppParts parts{*window, painter, clock, random, *audio, audio->isOpen(),
                   [](AudioBackend& music) { return std::make_unique<FfmpegMediaPlayerFactory>(&music); },
                   system, views};
    parts.peers = &peers;
    app.start(std::move(parts));
    while (app.turn()) window->pace(app.idleWaitMs());
    return app.exitStatus();
}

}  // namespace tv
