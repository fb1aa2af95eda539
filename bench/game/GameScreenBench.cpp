// The game screen on the OpenGL driver, for every level of a quest: the time from
// RunQuestNode to the level counting as loaded, then frame times of the screen at 640x480
// in the game's window, drawn as the game draws it (only what changed), without pacing,
// while the player turns on the spot.
//
//   xvfb-run -a -s "-screen 0 640x480x24" build/bench/game/game_screen_bench [game folder] [frames] [shots folder] [level] [messages]
//
// With a shots folder ("" for none), each level's game screen is also written there as
// <level>.png; with a level file name ("" for all), only that level is measured. With a
// number of messages (0 too), the message box is given that many before the frames are timed (a
// long fight's), and a new one every tenth frame.
#include "ui/IrrlichtHeaders.h"

#include "BenchTime.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "dialog/ScrollFile.h"
#include "level/screens/Form3.h"
#include "level/screens/LevelScreens.h"
#include "persistence/MainQuestMenu.h"
#include "persistence/screens/GameStateReset.h"
#include "platform/Clock.h"
#include "platform/StdRandom.h"
#include "quest/LevelFile.h"
#include "quest/QuestNames.h"
#include "quest/screens/GameNodes.h"
#include "ui/IrrlichtEngineViews.h"
#include "support/TestGame.h"
#include "ui/FrameKeeper.h"
#include "ui/IrrPainter.h"
#include "ui/TtfText.h"
#include "ui/Window.h"

namespace {

namespace fs = std::filesystem;
using tv::bench::BenchClock;
using tv::bench::Ms;
using tv::bench::Steady;

// CPU time of the whole process, in milliseconds.
double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

// Frame times of one level, on the clock and in CPU time of the whole process (the
// renderer's threads too): on a busy machine the CPU time says more about a frame's cost.
struct FrameTimes {
    std::vector<double> ms;
    double cpuMs = 0;
    void add(double wall, double cpu) {
        ms.push_back(wall);
        cpuMs += cpu;
    }
    void print(const char* what) {
        if (ms.empty()) return;
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
        // The fastest tenth shows a frame's cost with little of what else the machine runs.
        std::printf("%-22s %5zu frames: p10 %5.2f, median %5.2f ms (goal <= 6), p99 %5.2f ms (goal < 12), "
                    "CPU %5.2f ms a frame\n",
                    what, ms.size(), at(0.1), at(0.5), at(0.99), cpuMs / static_cast<double>(ms.size()));
    }
};

// A cutscene runs at the speed of the clock: enough frames for the longest one.
constexpr int kMaxFrames = 20000;

// Where the game enters each level: the quest's start, a trigger of another level, or the
// end of a scroll. Other nodes (dialogs, shops, cutscenes) are no levels to draw.
std::map<std::string, tv::NodeStart> LevelEntries(const tv::Settings& settings, const tv::QuestHeader& quest) {
    std::map<std::string, tv::NodeStart> entries;
    auto enter = [&](const tv::NodeStart& start) {
        if (tv::NodeKind(start.node) == "lvl" && !entries.count(start.node)) entries[start.node] = start;
    };
    enter({quest.startNode, quest.startX, quest.startY, quest.startZ, quest.startHeading});
    for (const auto& file : fs::directory_iterator(settings.folders.levelFolder)) {
        tv::LevelData level = tv::ReadLevelNode(file.path().string(), settings.folders.modelFolder,
                                                tv::EnemyReading::Keep);
        for (const auto* triggers : {&level.locationTriggers, &level.actionTriggers})
            for (const tv::TriggerRecord& t : *triggers)
                enter({t.targetNode, t.targetX, t.targetY, t.targetZ, t.targetHeading});
    }
    for (const auto& file : fs::directory_iterator(settings.folders.scriptFolder))
        if (tv::NodeKind(file.path().filename().string()) == "scr")
            enter(tv::ReadScrollFile(file.path().string()).next);
    return entries;
}

// Every level of the quest in the game folder, loaded and drawn through the game screen.
int run(tv::ui::Window& window, const std::string& folder, int frames, const std::string& shots,
        const std::string& only, int messages) {
    irr::IrrlichtDevice* device = window.device();
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    tv::TestGame t;
    BenchClock clock;
    tv::StdRandom random(1);
    t.game.services.clock = &clock;
    t.game.services.random = &random;
    t.settings.dataFolder = folder;
    t.settings.folders.gameFolder = folder;
    t.settings.options[tv::OPT_HARDWARE_3D] = true;
    tv::ui::IrrlichtEngineViews views(device);
    t.game.services.views = &views;
    tv::RegisterLevelScreens(t.game);
    tv::ui::TtfFonts fonts;
    tv::ui::IrrPainter painter(driver, fonts);

    const tv::QuestHeader quest = tv::OpenMainQuest(folder, t.character, [&] { tv::ResetGame(t.game); });
    const tv::NodeStart first = tv::StartNewGame(quest, t.character, t.game.quest);
    (void)first;
    t.character.characterName = "Bench";
    t.character.classModel = "war.md2";  // cutscenes show the player's figure
    for (const auto& [node, entry] : LevelEntries(t.settings, quest)) {
        if (!only.empty() && node != only) continue;
        const auto start = Steady::now();
        tv::GameNodes(t.game).run(entry);
        while (!t.game.quest.levelLoaded && device->run()) t.screens.tick(clock.nowMs());
        const double loadMs = Ms(start);

        // Frames of a cutscene that starts with the level count apart from those in play,
        // which are measured once it has ended.
        FrameTimes play, cutscene;
        tv::Form3* screen = t.screens.find<tv::Form3>("Form3");
        tv::LevelContext& level = screen->runtime().context();
        for (int m = 0; m < messages; ++m) level.addMessage("You dealt " + std::to_string(m) + " damage to Goblin!");
        tv::ui::FrameKeeper frameKeeper;
        for (int f = 0; play.ms.size() < static_cast<std::size_t>(frames) && f < kMaxFrames && window.run(); ++f) {
            FrameTimes& times = t.game.level.cutsceneActive ? cutscene : play;
            const double cpuFrom = CpuMs();
            const auto frameStart = Steady::now();
            screen->engine().CameraTurn(0.02f, 0);
            if (messages >= 0 && f % 10 == 0) level.addMessage("Goblin missed!");
            t.screens.tick(clock.nowMs());
            const bool shoot = f == 59 && !shots.empty();
            if (shoot) window.requestScreenshot();
            frameKeeper.drawTurn(window, t.screens, painter, clock.nowMs());
            if (shoot) fs::rename(window.lastScreenshot(), fs::path(shots) / (node + ".png"));
            if (f >= 60) times.add(Ms(frameStart), CpuMs() - cpuFrom);  // the first frames warm up
        }
        std::printf("%-12s load %7.1f ms (goal <= 150)\n", node.c_str(), loadMs);
        cutscene.print("  its opening cutscene");
        play.print("  in play");
        std::fflush(stdout);
    }
    t.screens.clear();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = (argc > 1 ? fs::path(argv[1]) : fs::path(THORNVALE_GAME_DIR)).string() + "/";
    const int frames = argc > 2 ? std::max(100, std::atoi(argv[2])) : 600;
    const std::string shots = argc > 3 ? argv[3] : "";
    tv::ui::WindowOptions options;
    options.screenshotFolder = shots.empty() ? "." : shots;
    std::unique_ptr<tv::ui::Window> window;
    try {
        window = std::make_unique<tv::ui::Window>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game_screen_bench: %s (run it under xvfb-run)\n", e.what());
        return 1;
    }
    irr::video::IVideoDriver* driver = window->driver();
    std::printf("renderer: %s; game folder %s\n", irr::core::stringc(driver->getName()).c_str(), folder.c_str());
    return run(*window, folder, frames, shots, argc > 4 ? argv[4] : "", argc > 5 ? std::atoi(argv[5]) : -1);
}
