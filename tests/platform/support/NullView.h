#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <irrlicht.h>

#include "platform/irrlicht/IrrlichtEngine3D.h"
#include "support/EventRecorder.h"
#include "support/Md2Writer.h"

namespace tv::testsupport {

// A view of the game screen's size on Irrlicht's null driver, initialised and past Ready,
// with a scratch folder holding a figure model ("figure.md2", 79 frames).
class NullViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        irr::SIrrlichtCreationParameters p;
        p.DriverType = irr::video::EDT_NULL;
        p.WindowSize = irr::core::dimension2du(640, 480);
        p.LoggingLevel = irr::ELL_NONE;
        device = irr::createDeviceEx(p);
        ASSERT_NE(device, nullptr);
        folder = std::filesystem::temp_directory_path() /
                 ("tv_engine_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        figure = (folder / "figure.md2").string();
        ASSERT_TRUE(WriteMd2(figure, MakeFigure()));
        view = std::make_unique<IrrlichtEngine3D>(device, irr::core::recti(126, 28, 126 + 379, 28 + 287), &events);
        view->Initialise(true, false, 0, 0, 32);
        turn();  // Ready
    }
    void TearDown() override {
        view.reset();
        if (device) device->drop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // One loop turn, `ms` milliseconds after the previous one.
    void turn(std::uint32_t ms = 16) {
        now += ms;
        view->update(now);
        view->draw();
    }

    irr::IrrlichtDevice* device = nullptr;
    EventRecorder events;
    std::unique_ptr<IrrlichtEngine3D> view;
    std::filesystem::path folder;
    std::string figure;
    std::uint32_t now = 1000;
};

}  // namespace tv::testsupport
