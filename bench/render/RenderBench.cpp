// Renders a demanding level-like scene without frame pacing and prints the median and
// 99th-percentile frame times: 2,000 faces, 20 animated MD2 actors, 8 lights, fog, 10
// sprites and a burst of sparks kept alive throughout.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/render/render_bench [frames]
#include <irrlicht.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/irrlicht/IrrlichtEngine3D.h"
#include "support/DemoScene.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frame times in milliseconds over the measured frames only: median and p99 are read from the
// sorted samples, and mean is their plain average.
struct Figures {
    double median, p99, mean;
};

// Builds a fresh view and demo scene inside rect on the shared device, then times each frame from
// update through endScene by wall clock. If the device stops running, the loop ends early and
// fewer than frames samples are kept.
Figures measure(irr::IrrlichtDevice* device, const tv::testsupport::DemoFiles& files, irr::core::recti rect,
                int frames) {
    tv::IrrlichtEngine3D view(device, rect, nullptr);
    view.Initialise(true, false, 0, 0, 32);
    view.update(0);
    tv::testsupport::BuildDemoScene(view, files, tv::testsupport::DemoSceneSize{});
    irr::video::IVideoDriver* driver = device->getVideoDriver();

    const int warmUp = 60;
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    std::uint32_t now = 0;
    for (int f = 0; f < warmUp + frames && device->run(); ++f) {
        const auto start = Clock::now();
        // The scene clock moves a fixed 16 ms per frame, whatever the real time taken, so the
        // animation runs the same on every machine.
        now += 16;
        // What a level does each frame: the player turns, a burst of sparks every 1.5 s.
        view.CameraTurn(0.05f, 0);
        // At 16 ms a frame, 90 frames are 1,440 ms, about 1.5 s. The first burst fires at f = 0,
        // during warm-up.
        if (f % 90 == 0) view.AddSparks(20, 8, 0, 300, 6, 1, 0.7f, 0.2f, 15);
        view.update(now);
        driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        view.draw();
        driver->endScene();
        const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The first 60 frames are drawn but not recorded, so start-up costs stay out of the
        // figures.
        if (f >= warmUp) ms.push_back(elapsed);
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double m : ms) sum += m;
    // Index is floor(q × count), clamped to the last sample. With 1,200 samples, at(0.5) reads
    // index 600 and at(0.99) reads index 1188.
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
    return {at(0.5), at(0.99), sum / static_cast<double>(ms.size())};
}

}  // namespace

int main(int argc, char** argv) {
    // Asks for at least 100 frames. A non-numeric argument parses as 0 and so becomes 100. With no
    // argument, 1,200 frames are run.
    const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 1200;
    irr::SIrrlichtCreationParameters p;
    p.DriverType = irr::video::EDT_OPENGL;
    p.WindowSize = irr::core::dimension2du(640, 480);
    p.Vsync = false;  // no pacing: measure the frame itself
    p.LoggingLevel = irr::ELL_ERROR;
    irr::IrrlichtDevice* device = irr::createDeviceEx(p);
    if (!device) {
        std::fprintf(stderr, "render_bench: no OpenGL display (run it under xvfb-run)\n");
        return 1;
    }
    // The demo files go to a temp folder that is removed at exit. The error_code overload of
    // remove_all reports failure without throwing.
    const auto folder = std::filesystem::temp_directory_path() / "tv_render_bench";
    std::filesystem::create_directories(folder);
    const auto files = tv::testsupport::WriteDemoFiles(folder.string());
    std::printf("renderer: %s\n", irr::core::stringc(device->getVideoDriver()->getName()).c_str());
    std::printf("scene: 2000 faces, 20 animated MD2 actors, 8 lights, fog, 10 sprites, 300 sparks; %d frames\n",
                frames);
    struct Run {
        const char* name;
        irr::core::recti rect;
    };
    // The same device is measured twice, once over the whole window and once over a smaller
    // sub-rectangle. Each run builds its own view and scene.
    for (const Run& run : {Run{"whole 640x480 canvas", {0, 0, 640, 480}},
                           Run{"game view 379x287", {126, 28, 126 + 379, 28 + 287}}}) {
        const Figures f = measure(device, files, run.rect, frames);
        std::printf("%-22s median %6.2f ms  p99 %6.2f ms  mean %6.2f ms  (goal: median <= 8, p99 < 16.7)\n", run.name,
                    f.median, f.p99, f.mean);
    }
    device->drop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
