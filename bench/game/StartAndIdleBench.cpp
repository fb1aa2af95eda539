// Start-up to the title screen, and the CPU the game uses while it idles at its frame
// cap: on the title screen, then in the game menu over the main quest's first level.
//
//   xvfb-run -a -s "-screen 0 640x480x24" build/bench/game/start_idle_bench [game folder] [idle seconds] [every]
//
// With "every", each turn draws its frame as it did before frames were kept, for comparison.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/AppSystem.h"
#include "character/screens/Cc.h"
#include "level/screens/Form3.h"
#include "persistence/screens/Mnc.h"
#include "platform/StdRandom.h"
#include "platform/SystemClock.h"
#include "platform/sdlaudio/SdlAudioBackend.h"
#include "platform/video/FfmpegMediaPlayer.h"
#include "quest/screens/GameScreenIds.h"
#include "ui/IrrPainter.h"
#include "ui/IrrlichtEngineViews.h"
#include "ui/Navigator.h"
#include "ui/ScreenStack.h"
#include "ui/TtfText.h"
#include "ui/Window.h"

namespace {

using Steady = std::chrono::steady_clock;

double MsSince(Steady::time_point t) { return std::chrono::duration<double, std::milli>(Steady::now() - t).count(); }

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The frame loop as the game runs it, for `seconds`: the share of one core used, and the
// CPU time a turn costs (which a loaded machine does not distort as much as the share).
void Idle(const char* what, tv::App& app, tv::ui::Window& window, double seconds) {
    const double cpu = CpuSeconds();
    const auto start = Steady::now();
    int turns = 0;
    while (std::chrono::duration<double>(Steady::now() - start).count() < seconds && app.turn()) {
        ++turns;
        window.pace(app.idleWaitMs());
    }
    const double used = CpuSeconds() - cpu;
    const double wall = std::chrono::duration<double>(Steady::now() - start).count();
    std::printf("%s idle: %.1f%% of one core (goal <= 15); %.0f turns a second, %.3f ms of CPU a turn\n", what,
                used / wall * 100, turns / wall, used * 1000 / std::max(1, turns));
}

// Milliseconds since the process started (libraries loaded before main count too), in the
// kernel's 10 ms steps; -1 when /proc cannot tell.
double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat"), uptime("/proc/uptime");
    std::string line;
    double upSeconds = 0;
    if (!std::getline(stat, line) || !(uptime >> upSeconds)) return -1;
    // Fields after the command's closing parenthesis; the start time is field 22.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    const double startTicks = std::atof(field.c_str());
    return (upSeconds - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000;
}

// A window that keeps no frame: every turn draws anew.
class EveryFrameWindow : public tv::ui::Window {
public:
    using Window::Window;
    bool keepsFrames() const override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    const auto began = Steady::now();
    const std::string folder = (argc > 1 ? std::string(argv[1]) : std::string(THORNVALE_GAME_DIR)) + "/";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5;
    // CPU milliseconds of each start-up step, printed after the total.
    std::string steps;
    double stepCpu = CpuSeconds();
    const auto step = [&](const char* name) {
        const double now = CpuSeconds();
        steps += std::string(steps.empty() ? "" : ", ") + name + " " + std::to_string(std::lround((now - stepCpu) * 1000));
        stepCpu = now;
    };
    // Made first (its settings are the first step) and ended first: its screens and players
    // use the window and the audio below.
    auto appOwner = std::make_unique<tv::App>(folder);
    tv::App& app = *appOwner;
    step("settings and items");
    // As the game does: the sound device opens while the window starts.
    std::future<std::unique_ptr<tv::SdlAudioBackend>> audioOpening =
        std::async(std::launch::async, [] { return std::make_unique<tv::SdlAudioBackend>(); });
    const bool everyFrame = argc > 3 && std::string(argv[3]) == "every";
    tv::ui::WindowOptions options;
    std::unique_ptr<tv::ui::Window> made =
        everyFrame ? std::make_unique<EveryFrameWindow>(options) : std::make_unique<tv::ui::Window>(options);
    tv::ui::Window& window = *made;
    step("window");
    tv::ui::TtfFonts fonts;
    tv::ui::IrrPainter painter(window.driver(), fonts);
    tv::AppSystem system(window, false);
    tv::SystemClock clock;
    tv::StdRandom random(1);
    const std::unique_ptr<tv::SdlAudioBackend> audio = audioOpening.get();
    step("audio (what is left of it)");
    tv::ui::IrrlichtEngineViews views(window.device());
    app.start(tv::AppParts{window, painter, clock, random, *audio, audio->isOpen(),
                           [](tv::AudioBackend& music) { return std::make_unique<tv::FfmpegMediaPlayerFactory>(&music); },
                           system, views});
    step("screens");
    const double started = MsSince(began);
    const double startedCpu = CpuSeconds() * 1000;
    tv::ui::Navigator& nav = app.navigator();
    while (!(nav.find(tv::screen_ids::strt) && nav.find(tv::screen_ids::strt)->visible) && app.turn())
        window.pace(app.idleWaitMs());
    app.turn();  // the title drawn once
    step("turns to the title");
    std::printf("start-up to the title: %.0f ms (goal <= 400), of which %.0f ms before the first turn; "
                "CPU %.0f ms, %.0f ms before the first turn\n  from the process start (libraries loaded before "
                "main too): about %.0f ms\n  CPU ms by step: %s\n",
                MsSince(began), started, CpuSeconds() * 1000, startedCpu, MsSinceProcessStart(), steps.c_str());
    Idle("title", app, window, seconds);

    // The main quest's first level, its game menu open over it.
    auto* mnc = nav.open<tv::Mnc>(tv::screen_ids::mnc);
    mnc->Command1_Click();
    app.turn();
    auto* cc = app.screens().find<tv::Cc>(tv::screen_ids::cc);
    cc->Text1.text = "Bench";
    cc->Command3_Click();
    while (!app.game().quest.levelLoaded && app.turn()) window.pace(app.idleWaitMs());
    auto* level = app.screens().find<tv::Form3>(tv::screen_ids::Form3);
    for (int i = 0; i < 30 && app.turn(); ++i) window.pace(app.idleWaitMs());
    // The menu waits for the village's opening cutscene to end.
    const auto cutFrom = Steady::now();
    while (app.game().level.cutsceneActive && MsSince(cutFrom) < 60000 && app.turn()) window.pace(app.idleWaitMs());
    level->Image3.onClick();
    app.turn();
    if (!nav.isOpen(tv::screen_ids::mnu)) std::printf("the game menu did not open\n");
    Idle("game menu", app, window, seconds);
    appOwner.reset();
    return 0;
}
