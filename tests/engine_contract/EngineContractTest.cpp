// What every Engine3D does, checked on the fake engine and on the Irrlicht view (null
// driver) alike: handle numbering, actors, animation ends, the camera, visibility, and
// calls on handles that are gone.
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/fake/FakeEngine3D.h"
#include "platform/irrlicht/IrrlichtEngine3D.h"
#include "support/Md2Writer.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// One engine under test and the way its loop turns.
class Backend {
public:
    // Lets every TEST_P body run unchanged against each engine: engine() gives the Engine3D under
    // test and turn() runs one loop step at a given time.
    virtual ~Backend() = default;
    virtual Engine3D& engine() = 0;
    virtual void turn(std::uint32_t nowMs) = 0;
};

class FakeBackend : public Backend {
public:
    Engine3D& engine() override { return engine_; }
    void turn(std::uint32_t nowMs) override { engine_.runTurn(nowMs); }

private:
    FakeEngine3D engine_;
};

class IrrlichtBackend : public Backend {
public:
    // Irrlicht's null driver needs no window or graphics card. The view is a 379 × 287 rectangle
    // placed at (126, 28) inside the 640 × 480 window, and it gets no events object.
    IrrlichtBackend() {
        irr::SIrrlichtCreationParameters p;
        p.DriverType = irr::video::EDT_NULL;
        p.WindowSize = irr::core::dimension2du(640, 480);
        p.LoggingLevel = irr::ELL_NONE;
        device_ = irr::createDeviceEx(p);
        view_ = std::make_unique<IrrlichtEngine3D>(device_, irr::core::recti(126, 28, 126 + 379, 28 + 287), nullptr);
    }
    ~IrrlichtBackend() override {
        // The view was built on device_, so it is destroyed while the device is still alive, and
        // only then is the device dropped.
        view_.reset();
        device_->drop();
    }
    Engine3D& engine() override { return *view_; }
    // One turn of the Irrlicht view is an update at the given time followed by a draw, which is
    // where in-view state is refreshed.
    void turn(std::uint32_t nowMs) override {
        view_->update(nowMs);
        view_->draw();
    }

private:
    irr::IrrlichtDevice* device_ = nullptr;
    std::unique_ptr<IrrlichtEngine3D> view_;
};

// name labels the test instances and keeps each backend's temporary folder apart; make builds a
// fresh backend for every test.
struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<Backend>()> make;
};

class EngineContract : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override {
        // A folder per backend name, so the two instantiations never share or delete each other's
        // files.
        folder = fs::temp_directory_path() / ("tv_contract_" + std::string(GetParam().name));
        fs::create_directories(folder);
        figure = (folder / "figure.md2").string();
        // Every test loads this generated figure as its actor model; if writing it fails, the test
        // stops here.
        ASSERT_TRUE(testsupport::WriteMd2(figure, testsupport::MakeFigure(40)));
        backend = GetParam().make();
        e().Initialise(true, false, 0, 0, 32);
        turns(1);  // Ready
    }
    void TearDown() override {
        // The engine goes first, so nothing still uses the model file when the folder is removed.
        backend.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    Engine3D& e() { return backend->engine(); }
    // Each turn moves the clock forward before it runs, so with the default 16 ms the first turn
    // after SetUp sees 1016 and two seconds take 120 turns.
    void turns(int n, std::uint32_t ms = 16) {
        for (int i = 0; i < n; ++i) backend->turn(now += ms);
    }

    fs::path folder;
    std::string figure;
    std::unique_ptr<Backend> backend;
    std::uint32_t now = 1000;
};

TEST_P(EngineContract, HandlesAreNumberedPerKindFromOneAndFailedLoadsKeepTheirNumber) {
    // Textures, actors, lights and sprites each count from 1 on their own. A load that fails still
    // uses up its number: the missing actor model takes 2, so the next actor gets 3.
    EXPECT_EQ(e().LoadTexture((folder / "missing.bmp").string()), 1);
    EXPECT_EQ(e().AddActor(2, figure, 0, 0, 0), 1);
    EXPECT_EQ(e().AddActor(2, (folder / "missing.md2").string(), 0, 0, 0), 2);
    EXPECT_EQ(e().AddActor(2, figure, 0, 0, 0), 3);
    EXPECT_EQ(e().AddLight(1, 0, 10, 0, 50, 1, 1, 1, false), 1);
    EXPECT_EQ(e().AddSprite(1, 0, 0, 0, 2, 2, false), 1);
    EXPECT_EQ(e().LoadTexture((folder / "missing2.bmp").string()), 2);
    e().ActorDelete(3);
    EXPECT_EQ(e().AddActor(2, figure, 0, 0, 0), 4) << "a deleted handle is never reused";
    // A fresh scene numbers from 1 again.
    e().Terminate();
    e().Initialise(true, false, 0, 0, 32);
    turns(1);
    EXPECT_EQ(e().AddActor(2, figure, 0, 0, 0), 1);
    EXPECT_EQ(e().LoadTexture((folder / "missing.bmp").string()), 1);
}

TEST_P(EngineContract, ActorsKeepTheirPositionAndRotationAndMoveAlongTheirHeading) {
    const int a = e().AddActor(2, figure, 10, 0, -5);
    float x, y, z;
    e().ActorGetPosition(a, x, y, z);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(z, -5);
    e().ActorSetPosition(a, 1, 2, 3);
    e().ActorGetPosition(a, x, y, z);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_FLOAT_EQ(z, 3);
    e().ActorSetRotation(a, 0, 90, 0);
    float rx, ry, rz;
    e().ActorGetRotation(a, rx, ry, rz);
    EXPECT_FLOAT_EQ(ry, 90);
    e().ActorSetRotation(a, 0, 0, 0);
    e().ActorMoveForward(a, 5);  // heading 0 looks along +x
    e().ActorGetPosition(a, x, y, z);
    // From (1, 2, 3), a forward move of 5 at heading 0 ends at (6, 2, 3).
    EXPECT_NEAR(x, 6, 1e-3);
    EXPECT_NEAR(z, 3, 1e-3);
}

TEST_P(EngineContract, AOneShotAnimationEndsAndALoopKeepsGoing) {
    const int once = e().AddActor(2, figure, 0, 0, 0);
    const int looped = e().AddActor(2, figure, 20, 0, 0);
    // Both actors play frames 0 to 5; only the second loops.
    e().ActorPlayAnimation(once, 0, 5, false);
    e().ActorPlayAnimation(looped, 0, 5, true);
    EXPECT_TRUE(e().ActorIsAnimating(once));
    turns(120);  // two seconds
    EXPECT_FALSE(e().ActorIsAnimating(once));
    EXPECT_TRUE(e().ActorIsAnimating(looped));
    // Preparing an animation stops even a looping one, so the actor no longer counts as animating.
    e().ActorPrepareAnimation(looped);
    EXPECT_FALSE(e().ActorIsAnimating(looped));
}

TEST_P(EngineContract, TheCameraMovesAlongItsHeadingAndTurnsTenDegreesAUnit) {
    e().CameraSetPosition(0, 0, 0);
    e().CameraSetRotation(0, 0);
    e().CameraMove(10);
    float x, y, z;
    e().CameraGetPosition(x, y, z);
    EXPECT_NEAR(x, 10, 0.01);
    EXPECT_NEAR(z, 0, 0.01);
    // Nine turn units make 90 degrees, ten degrees to the unit. A later move of -4 then has to go
    // backward along z, leaving x at 0 and the distance at 4.
    e().CameraTurn(9, 0);
    float heading, pitch;
    e().CameraGetRotation(heading, pitch);
    EXPECT_NEAR(heading, 90, 0.01);
    e().CameraSetPosition(0, 0, 0);
    e().CameraMove(-4);
    e().CameraGetPosition(x, y, z);
    EXPECT_NEAR(std::hypot(x, z), 4, 0.01) << "backward along the turned heading";
    EXPECT_NEAR(x, 0, 0.01);
}

TEST_P(EngineContract, AnActorInFrontOfTheCameraIsInViewUntilHiddenOrBehind) {
    e().CameraSetPosition(0, 10, 0);
    e().CameraSetRotation(0, 0);
    // At heading 0 the camera looks along +x, so an actor 60 units ahead at the camera's height is
    // in front. A turn runs after each change so the engine can refresh visibility before the
    // question is asked.
    const int a = e().AddActor(2, figure, 60, 10, 0);
    turns(1);
    EXPECT_TRUE(e().ActorIsInView(a));
    e().ActorSetVisible(a, false);
    turns(1);
    EXPECT_FALSE(e().ActorIsInView(a));
    e().ActorSetVisible(a, true);
    // At -60 on x the actor is behind the camera, even though it is visible again.
    e().ActorSetPosition(a, -60, 10, 0);
    turns(1);
    EXPECT_FALSE(e().ActorIsInView(a));
}

TEST_P(EngineContract, CallsOnHandlesThatAreGoneDoNothing) {
    const int a = e().AddActor(2, figure, 5, 6, 7);
    e().ActorDelete(a);
    // A deleted handle, 0, a negative handle and one never issued all behave alike. Setters and
    // deletes do nothing, getters write zeros over the 9s, and the predicates answer false. The
    // last turn has to run with none of them having left a mark.
    for (int handle : {a, 0, -1, 99}) {
        e().ActorSetPosition(handle, 1, 1, 1);
        e().ActorPlayAnimation(handle, 0, 5, true);
        float x = 9, y = 9, z = 9;
        e().ActorGetPosition(handle, x, y, z);
        EXPECT_EQ(x, 0) << handle;
        EXPECT_EQ(y, 0) << handle;
        EXPECT_EQ(z, 0) << handle;
        EXPECT_FALSE(e().ActorIsAnimating(handle)) << handle;
        EXPECT_FALSE(e().ActorIsInView(handle)) << handle;
        e().LightSetPosition(handle, 1, 1, 1);
        e().SpriteDelete(handle);
        e().TextureDelete(handle);
    }
    turns(1);
}

// The third argument names each instance after its backend, giving names such as
// Engines/EngineContract.X/Fake.
INSTANTIATE_TEST_SUITE_P(Engines, EngineContract,
                         ::testing::Values(BackendCase{"Fake", [] { return std::make_unique<FakeBackend>(); }},
                                           BackendCase{"Irrlicht",
                                                       [] { return std::make_unique<IrrlichtBackend>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
