// The real OpenGL driver (run under Xvfb): a small scene drawn by the view must show up in
// the view's rectangle and nowhere else.
#include <irrlicht.h>

#include <GL/gl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "platform/irrlicht/IrrlichtEngine3D.h"
#include "support/DemoScene.h"
#include "support/Q3MapWriter.h"

namespace tv {
namespace {

using testsupport::BuildDemoScene;
using testsupport::DemoFiles;
using testsupport::DemoSceneSize;

// Window size. It is also the layout of every pixel buffer: row y starts at byte y * 640 * 4.
constexpr int kWidth = 640, kHeight = 480;

// Builds the demo scene when its view is ready, and draws the HP figures in the overlay.
struct SceneOnReady : Engine3DEvents {
    // Set by addView before Initialise, since Ready and DrawOverlay call it.
    Engine3D* engine = nullptr;
    DemoFiles files;
    DemoSceneSize size;
    // Counts Problem reports. The tests expect none.
    int problems = 0;
    void Ready() override { BuildDemoScene(*engine, files, size); }
    void DrawOverlay() override {
        engine->SetTextColour(255);
        engine->DrawText("HP:40/40", 53, 275);
    }
    void Problem(const std::string&) override { ++problems; }
};

class GlSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keep Mesa's driver loaded to the end, so leak reports can name it (and the
        // suppressions file can leave its one-time allocations out).
        for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        // OpenGL with vsync off, so the frames are not tied to the display's refresh. Only errors
        // are logged.
        irr::SIrrlichtCreationParameters p;
        p.DriverType = irr::video::EDT_OPENGL;
        p.WindowSize = irr::core::dimension2du(kWidth, kHeight);
        p.Vsync = false;
        p.LoggingLevel = irr::ELL_ERROR;
        device = irr::createDeviceEx(p);
        // createDeviceEx returns null when no display is available.
        ASSERT_NE(device, nullptr) << "no OpenGL display: run under xvfb-run";
        folder = std::filesystem::temp_directory_path() / "tv_engine_gl_smoke";
        std::filesystem::create_directories(folder);
        // Writes the demo scene's files into the temporary folder, which TearDown removes.
        files = testsupport::WriteDemoFiles(folder.string());
    }
    // The views are destroyed before the device is dropped, because each one was built on it.
    void TearDown() override {
        views.clear();
        if (device) device->drop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The files and size are stored in the events before the view exists, so Ready can build the
    // scene from them.
    IrrlichtEngine3D& addView(irr::core::recti rect, SceneOnReady& events, DemoSceneSize size) {
        events.files = files;
        events.size = size;
        views.push_back(std::make_unique<IrrlichtEngine3D>(device, rect, &events));
        events.engine = views.back().get();
        views.back()->Initialise(true, false, 0, 0, 32);
        return *views.back();
    }
    // Renders `turns` loop turns and returns the last frame's pixels (RGBA, top row first).
    std::vector<unsigned char> render(int turns) {
        std::vector<unsigned char> pixels(static_cast<size_t>(kWidth * kHeight * 4));
        irr::video::IVideoDriver* driver = device->getVideoDriver();
        // The loop stops early if device->run() fails, and the buffer then stays all zero.
        for (int t = 0; t < turns && device->run(); ++t) {
            now += 16;
            for (auto& v : views) v->update(now);
            // Clears to opaque black, so anything outside a view reads as colour 0.
            driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
            for (auto& v : views) v->draw();
            // Reads the back buffer on the last turn, before endScene presents it.
            if (t == turns - 1) {
                glReadBuffer(GL_BACK);
                glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            }
            driver->endScene();
        }
        // GL rows start at the bottom.
        std::vector<unsigned char> flipped(pixels.size());
        // 2560 bytes per row. Output row y comes from input row 479 - y.
        const size_t row = kWidth * 4;
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(kHeight - 1 - y)), row,
                        flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
        save(flipped);
        return flipped;
    }
    // Keeps the frame as a PNG beside the test for a person to look at.
    void save(const std::vector<unsigned char>& rgba) {
        // The test's name goes into the file name, so each test keeps its own image.
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        irr::video::IImage* image = device->getVideoDriver()->createImage(
            irr::video::ECF_A8R8G8B8, irr::core::dimension2du(kWidth, kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* p = &rgba[static_cast<size_t>((y * kWidth + x) * 4)];
                // Alpha is forced to 255, and p[0], p[1], p[2] are red, green and blue.
                image->setPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y), irr::video::SColor(255, p[0], p[1], p[2]));
            }
        device->getVideoDriver()->writeImageToFile(image, (std::string("engine_gl_smoke_") + name + ".png").c_str());
        image->drop();
    }
    // Packs each pixel into 0xRRGGBB and collects the distinct values. The upper-left corner is
    // inclusive and the lower-right exclusive.
    static std::set<unsigned> coloursIn(const std::vector<unsigned char>& rgba, irr::core::recti r) {
        std::set<unsigned> colours;
        for (int y = r.UpperLeftCorner.Y; y < r.LowerRightCorner.Y; ++y)
            for (int x = r.UpperLeftCorner.X; x < r.LowerRightCorner.X; ++x) {
                const unsigned char* p = &rgba[static_cast<size_t>((y * kWidth + x) * 4)];
                colours.insert((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]);
            }
        return colours;
    }

    irr::IrrlichtDevice* device = nullptr;
    std::filesystem::path folder;
    DemoFiles files;
    std::vector<std::unique_ptr<IrrlichtEngine3D>> views;
    std::uint32_t now = 0;
};

TEST_F(GlSmokeTest, ASmallSceneFillsTheViewAndOnlyTheView) {
    SceneOnReady events;
    // The view spans x 126 to 504 and y 28 to 314. Above, left and below are checked as black; the
    // right side is not.
    const irr::core::recti game(126, 28, 126 + 379, 28 + 287);
    addView(game, events, DemoSceneSize{200, 3, 2, 2, 100, true});
    const std::vector<unsigned char> frame = render(5);
    EXPECT_EQ(events.problems, 0);
    EXPECT_GT(coloursIn(frame, game).size(), 50u) << "textured, lit, fogged: many colours";
    EXPECT_EQ(coloursIn(frame, irr::core::recti(0, 0, kWidth, 28)), std::set<unsigned>{0}) << "above the view";
    EXPECT_EQ(coloursIn(frame, irr::core::recti(0, 0, 126, kHeight)), std::set<unsigned>{0}) << "left of it";
    EXPECT_EQ(coloursIn(frame, irr::core::recti(0, 315, kWidth, kHeight)), std::set<unsigned>{0}) << "below it";

    // A red flash tints the whole view, and only the view.
    auto redness = [&](const std::vector<unsigned char>& f) {
        // Per pixel, red minus the mean of green and blue, averaged over the view's 379 x 287 =
        // 108773 pixels.
        long sum = 0;
        for (int y = game.UpperLeftCorner.Y; y < game.LowerRightCorner.Y; ++y)
            for (int x = game.UpperLeftCorner.X; x < game.LowerRightCorner.X; ++x) {
                const unsigned char* p = &f[static_cast<size_t>((y * kWidth + x) * 4)];
                sum += p[0] - (p[1] + p[2]) / 2;
            }
        return sum / game.getArea();
    };
    views.front()->Flash(2000, 1, 0, 0);
    const std::vector<unsigned char> flashed = render(1);
    // The flash must raise the average redness by more than 60.
    EXPECT_GT(redness(flashed), redness(frame) + 60);
    EXPECT_EQ(coloursIn(flashed, irr::core::recti(0, 0, kWidth, 28)), std::set<unsigned>{0});
}

TEST_F(GlSmokeTest, TwoViewsDrawTheirOwnScenesSideBySide) {
    SceneOnReady gameEvents, previewEvents;
    // The game view spans x 10 to 309 and the preview x 337 to 533. Columns 310 to 336 between
    // them must stay black.
    const irr::core::recti game(10, 10, 10 + 300, 10 + 200), preview(337, 124, 337 + 197, 124 + 231);
    addView(game, gameEvents, DemoSceneSize{100, 2, 1, 1, 0, false});
    IrrlichtEngine3D& second = addView(preview, previewEvents, DemoSceneSize{100, 1, 1, 0, 0, true});
    const std::vector<unsigned char> frame = render(3);
    EXPECT_GT(coloursIn(frame, game).size(), 20u);
    EXPECT_GT(coloursIn(frame, preview).size(), 20u);
    EXPECT_EQ(coloursIn(frame, irr::core::recti(310, 0, 337, kHeight)), std::set<unsigned>{0}) << "between them";
    // A terminated view leaves its rectangle to whatever the screen draws there.
    second.Terminate();
    // After the preview view is terminated, two turns leave its rectangle black while the game
    // view still draws.
    const std::vector<unsigned char> after = render(2);
    EXPECT_EQ(coloursIn(after, preview), std::set<unsigned>{0});
    EXPECT_GT(coloursIn(after, game).size(), 20u);
}

TEST_F(GlSmokeTest, AQuake3MapIsDrawnWithItsTexture) {
    const auto maps = folder / "maps";
    std::filesystem::create_directories(maps / "textures");
    // A 16x16 checkerboard of 4-pixel squares in two colours.
    testsupport::WriteBmp((maps / "textures" / "stone.bmp").string(), 16, 16,
                          [](int x, int y) { return ((x / 4 + y / 4) % 2) ? 0xC08040u : 0x406080u; });
    // A 100 x 100 floor on y = 0 and a wall at x = 20, both with the stone texture.
    testsupport::WriteQ3Map((maps / "room.bsp").string(), "textures/stone",
                            {{{{{-50, 0, 50}, {50, 0, 50}, {50, 0, -50}, {-50, 0, -50}}}},
                             {{{{20, 20, 50}, {20, 20, -50}, {20, 0, -50}, {20, 0, 50}}}}});
    struct MapOnReady : SceneOnReady {
        std::filesystem::path maps;
        void Ready() override {
            // Full bright keeps the texel colours exact, so an exact match is expected.
            engine->SetSceneMode(0);  // full bright: the texture's own colours
            engine->LoadMap(maps.string() + "/", (maps / "room.bsp").string(), true, true);
            engine->CameraSetPosition(0, 10, 0);
        }
    } events;
    events.maps = maps;
    const irr::core::recti game(126, 28, 126 + 379, 28 + 287);
    // MapOnReady overrides Ready, so the demo scene is never built and its size does not matter.
    addView(game, events, DemoSceneSize{});
    const std::vector<unsigned char> frame = render(3);
    EXPECT_EQ(events.problems, 0);
    const std::set<unsigned> colours = coloursIn(frame, game);
    EXPECT_TRUE(colours.count(0xC08040u) || colours.count(0x406080u)) << "the stone's own colours show";
}

}  // namespace
}  // namespace tv
