/*
 * Opens an Irrlicht device and wraps it with the game's IrrlichtEngine3D, sized to fill the whole
 * window, behind the ShotWindow interface. Callers run turn() to advance the scene and shoot() to
 * render one frame and save it.
 */
#include "ShotWindow.h"

#include <irrlicht.h>

#include "platform/irrlicht/IrrlichtEngine3D.h"

namespace tv::levels {

using namespace irr;

namespace {

class IrrlichtShotWindow : public ShotWindow {
public:
    IrrlichtShotWindow(IrrlichtDevice* device, int width, int height, Engine3DEvents* events)
        : device_(device), engine_(std::make_unique<IrrlichtEngine3D>(device, core::recti(0, 0, width, height), events)) {}
    // The engine is destroyed before the device is dropped, since it was built on that device and
    // must not outlive it.
    ~IrrlichtShotWindow() override {
        engine_.reset();
        device_->drop();
    }

    Engine3D& engine() override { return *engine_; }

    bool turn(std::uint32_t nowMs) override {
        // When the device stops running, false is returned and the scene is not advanced.
        if (!device_->run()) return false;
        engine_->update(nowMs);
        return true;
    }

    bool shoot(const std::string& pngPath) override {
        video::IVideoDriver* driver = device_->getVideoDriver();
        driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        engine_->draw();
        driver->endScene();
        // Single-buffered: what was drawn is still there to read.
        video::IImage* image = driver->createScreenShot();
        if (!image) return false;
        const bool written = driver->writeImageToFile(image, pngPath.c_str());
        image->drop();
        return written;
    }

private:
    IrrlichtDevice* device_;
    std::unique_ptr<IrrlichtEngine3D> engine_;
};

}  // namespace

std::unique_ptr<ShotWindow> ShotWindow::Open(int width, int height, Engine3DEvents* events, bool headless) {
    SIrrlichtCreationParameters p;
    p.DriverType = headless ? video::EDT_NULL : video::EDT_OPENGL;
    p.WindowSize = core::dimension2du(static_cast<u32>(width), static_cast<u32>(height));
    p.Doublebuffer = false;
    p.LoggingLevel = ELL_ERROR;
    // From here on the device is owned by the returned window, which drops it in its destructor.
    IrrlichtDevice* device = createDeviceEx(p);
    if (!device) return nullptr;
    device->setWindowCaption(L"Thornvale level shot");
    return std::make_unique<IrrlichtShotWindow>(device, width, height, events);
}

}  // namespace tv::levels
