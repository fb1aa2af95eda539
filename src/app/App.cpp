#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "app/AppSystem.h"
#include "common/Paths.h"
#include "engine/SoundService.h"
#include "platform/StdRandom.h"
#include "platform/SystemClock.h"
#include "platform/sdlaudio/SdlAudioBackend.h"
#include "platform/video/FfmpegMediaPlayer.h"
#include "start/StartProgram.h"
#include "engine/MusicPlayers.h"
#include "engine/SharedMusicStream.h"
#include "start/screens/Pop.h"
#include "start/screens/StartScreens.h"
#include "ui/FileDialog.h"
#include "ui/IrrPainter.h"
#include "ui/MessageBox.h"
#include "ui/Navigator.h"
#include "ui/Pollers.h"
#include "ui/ScreenStack.h"
#include "ui/TtfText.h"
#include "ui/Window.h"

namespace tv {

namespace {

// One turn of the frame loop, in fixed phases: input, what polls, timers, screens and
// views, drawing; then the screens that were unloaded during the turn go.
void runTurn(ui::Window& window, ui::ScreenStack& stack, ui::Pollers& pollers, ui::Painter& painter, Clock& clock) {
    if (window.takeFocusLost()) stack.releaseKeysOfViews();
    if (window.takeRestored()) stack.restoreViews();
    while (window.hasEvent()) {
        ui::WindowEvent e = window.nextEvent();
        if (e.isMouse || e.isKey) stack.forwardToSceneView(e.raw, e.isMouse, e.input.pos);
        if (e.forToolkit) stack.handleInput(e.input);
    }
    std::uint32_t now = clock.nowMs();
    pollers.run(now, [&stack](const std::function<void()>& poll) { stack.guard(poll); });
    stack.runTimers(now);
    stack.tick(now);
    window.beginFrame();
    stack.draw(painter);
    window.endFrame();
    stack.collectUnloaded();
}

}  // namespace

int RunThornvale(const std::string& programFolder) {
    Game game;
    SystemClock clock;
    StdRandom random(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    game.services.clock = &clock;
    game.services.random = &random;

    StartReport report = StartProgram(game.settings, game.character, programFolder);
    for (const auto& notice : report.notices) std::fprintf(stderr, "thornvale: %s\n", notice.c_str());

    ui::WindowOptions options;
    options.fullScreen = game.settings.useDisplayMode;
    options.screenshotFolder = JoinPath(game.settings.programFolder, "screenshots");
    std::unique_ptr<ui::Window> window;
    // A display that is still starting (a virtual one launched just before us) gets a
    // few more chances.
    for (int attempt = 1; !window; ++attempt) {
        try {
            window = std::make_unique<ui::Window>(options);
        } catch (const std::exception& e) {
            if (attempt == 4) {
                std::fprintf(stderr, "thornvale: %s\n", e.what());
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    ui::TtfFonts fonts;
    ui::IrrPainter painter(window->driver(), fonts);
    ui::ScreenStack stack;
    AppSystem system(*window, game.settings.useDisplayMode);

    SdlAudioBackend audio;
    SharedMusicStream musicStream(audio);
    SoundService sound(musicStream.addPlayer(), [&stack](const std::string& message) {
        ui::ShowMessageBox(stack, "Thornvale", message);
    });
    FfmpegMediaPlayerFactory media(&musicStream.addPlayer());
    MusicPlayers music(media);
    ui::ToolkitFileDialogs dialogs(stack);
    PopupMessages messages(game);
    ui::Navigator navigator(stack, messages);
    game.services.sound = &sound;
    game.services.music = &music;
    game.services.media = &media;
    game.services.dialogs = &dialogs;
    game.services.system = &system;
    game.services.navigator = &navigator;
    game.services.messages = &messages;
    game.frontEnd.soundStarted = audio.isOpen();
    RegisterStartScreens(game);

    if (report.fatal) {
        // Without the item catalogue no game can be played: say why, then end.
        std::fprintf(stderr, "thornvale: %s\n", report.fatal->c_str());
        ui::ShowMessageBox(stack, "Thornvale", *report.fatal, [&system] { system.EndProgram(); });
    } else {
        system.LockSystemKeys();
        navigator.open(screen_ids::frb);
        system.RunProgram(JoinPath(game.settings.programFolder, "ad.exe"));
    }

    ui::Pollers pollers;
    game.services.pollers = &pollers;
    game.services.timers = &stack.timers();
    ui::Pollers::Registration musicPoll = pollers.add("music", [&music](std::uint32_t now) { music.update(now); });
    while (!system.ended() && window->run()) {
        runTurn(*window, stack, pollers, painter, clock);
        window->pace();
    }
    // Screens and players stop before the audio goes.
    stack.clear();
    music.stopAll();
    system.SetDisplayMode(game.settings.desktopWidth, game.settings.desktopHeight);
    system.UnlockSystemKeys();
    // A start that failed is no success, even though the player closed the message.
    return report.fatal ? 1 : 0;
}

}  // namespace tv
