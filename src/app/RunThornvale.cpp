#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <memory>
#include <thread>

#include <SDL.h>

#include "app/App.h"
#include "app/AppSystem.h"
#include "app/JournalSession.h"
#include "app/PadBindings.h"
#include "common/DataError.h"
#include "common/Paths.h"
#include "platform/StdRandom.h"
#include "platform/enet/EnetPeerTransport.h"
#include "platform/SystemClock.h"
#include "platform/sdlaudio/SdlAudioBackend.h"
#include "platform/sdlpad/SdlPadSource.h"
#include "platform/video/FfmpegMediaPlayer.h"
#include "replay/JournalFile.h"
#include "ui/Gamepad.h"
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

// Set when a recording is asked to end from outside (Ctrl+C, or the script that drives
// it ending): the loop ends and the journal is still written.
volatile std::sig_atomic_t endRequested = 0;
extern "C" void RequestEnd(int) { endRequested = 1; }

// The journal the command line asks to record or replay; null when none, or when the
// journal to replay cannot be read (said on standard error, `failed` set).
std::unique_ptr<JournalSession> OpenJournal(const GameCommandLine& line, bool& failed) {
    if (!line.recordFile.empty()) return JournalSession::Record(line.recordFile);
    if (line.replayFile.empty()) return nullptr;
    try {
        return JournalSession::Replay(replay::ReadJournal(line.replayFile), !line.headless);
    } catch (const DataError& e) {
        std::fprintf(stderr, "thornvale: cannot replay %s\n", e.what());
        failed = true;
        return nullptr;
    }
}

}  // namespace

int RunThornvale(const std::string& dataFolder, const GameCommandLine& line, GameDriver* driver) {
    bool journalFailed = false;
    std::unique_ptr<JournalSession> journal = OpenJournal(line, journalFailed);
    if (journalFailed) return 2;
    App app(dataFolder);
    Settings& settings = app.game().settings;
    if (journal) journal->useBindings(settings.keys);
    // Only for this run: rez.cfg keeps its own choice.
    if (line.fullScreen) settings.useDisplayMode = *line.fullScreen;
    if (!line.questFile.empty()) app.openQuestAtTitle(line.questFile);

    // SDL (sound, controllers) would turn SIGINT and SIGTERM into quit events that no window
    // of ours reads: the signals keep their usual meaning. Set before any thread starts.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    // SDL's own bookkeeping goes last, after the sound and the controllers it served.
    struct SdlShutdown {
        SdlShutdown() = default;
        SdlShutdown(const SdlShutdown&) = delete;
        SdlShutdown& operator=(const SdlShutdown&) = delete;
        ~SdlShutdown() { SDL_Quit(); }
    } sdlShutdown;

    // The sound device opens while the window and its renderer start: both take a while.
    std::future<std::unique_ptr<SdlAudioBackend>> audioOpening =
        std::async(std::launch::async, [] {
            auto audio = std::make_unique<SdlAudioBackend>();
            SDL_TLSCleanup();  // SDL's error text for this thread goes with the thread
            return audio;
        });
    ui::WindowOptions options;
    options.fullScreen = settings.useDisplayMode;
    options.scale = line.scale;
    options.nullDriver = line.headless;
    options.screenshotFolder = JoinPath(settings.userFolders.data, "screenshots");
    std::unique_ptr<ui::Window> window = openWindow(options);
    if (!window) return 1;
    ui::TtfFonts fonts;
    ui::IrrPainter painter(window->driver(), fonts);
    AppSystem system(*window, settings.useDisplayMode);
    SystemClock clock;
    auto seed = driver && driver->seed
                    ? *driver->seed
                    : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    if (journal) seed = journal->seed(seed);
    StdRandom random(seed);
    const std::unique_ptr<SdlAudioBackend> audio = audioOpening.get();
    ui::IrrlichtEngineViews views(window->device());

    // Game controllers come in beside the window, as keys and clicks, so a journal
    // records them like any other input.
    SdlPadSource pads;
    ui::PadHost padded(*window, pads);
    ui::Host& played = driver ? driver->around(padded, app) : padded;
    Clock& turnClock = driver && driver->clock ? *driver->clock : clock;
    ui::Host& host = journal ? journal->host(played, turnClock) : played;
    if (!line.recordFile.empty()) {
        std::signal(SIGINT, RequestEnd);
        std::signal(SIGTERM, RequestEnd);
    }
    EnetPeerTransport peers;
    AppParts parts{host, painter, journal ? journal->clock() : turnClock, random, *audio, audio->isOpen(),
                   [](AudioBackend& music) { return std::make_unique<FfmpegMediaPlayerFactory>(&music); },
                   system, views};
    parts.peers = &peers;
    app.start(std::move(parts));
    padded.setScreens(app.screens());
    while (endRequested == 0) {
        padded.mapper().setBindings(PadBindings(app.game().settings.keys));
        if (!app.turn()) break;
        if (journal && !journal->afterTurn(app)) break;
        host.pace(app.idleWaitMs());
    }
    return journal ? journal->finish(app.exitStatus()) : app.exitStatus();
}

}  // namespace tv
