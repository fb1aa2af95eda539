#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <IEventReceiver.h>

#include "ui/Geometry.h"
#include "ui/Input.h"

namespace irr {
class IrrlichtDevice;
namespace video {
class IVideoDriver;
class ITexture;
}  // namespace video
}  // namespace irr

namespace tv::ui {

struct WindowOptions {
    bool nullDriver = false;   // headless tests: no window, nothing drawn
    bool fullScreen = false;   // full screen at 640x480 (rez.cfg's display switch)
    std::string title = "Thornvale";
    std::string screenshotFolder = ".";  // where F12 writes its PNG files
};

// One window event, already translated: `input` in canvas pixels for the toolkit, `raw`
// the Irrlicht event with its mouse position mapped to canvas pixels for a 3D view.
struct WindowEvent {
    InputEvent input;
    irr::SEvent raw{};
    bool isMouse = false;
    bool isKey = false;
    bool forToolkit = true;  // false for events the toolkit has no use for
};

// The program's one window and its 640x480 canvas. The canvas is drawn into a render
// target and shown scaled by the largest whole factor that fits the window, centred on
// black. In a window, the window is made that factor times the canvas size, the factor
// being the largest that fits the desktop.
class Window {
public:
    explicit Window(const WindowOptions& options);  // throws std::runtime_error
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    irr::IrrlichtDevice* device() const { return device_; }
    irr::video::IVideoDriver* driver() const;
    bool isNull() const { return options_.nullDriver; }
    bool isFullScreen() const { return fullScreen_; }
    int scale() const;
    // The desktop's size in pixels when the window was made.
    int desktopWidth() const { return desktopW_; }
    int desktopHeight() const { return desktopH_; }

    // Pumps the window system; false once the window has been closed.
    bool run();
    bool hasEvent() const { return !events_.empty(); }
    WindowEvent nextEvent();

    // Starts a frame: everything drawn until endFrame lands on the canvas.
    void beginFrame();
    // Shows the canvas scaled, writes a pending screenshot, presents the frame.
    void endFrame();
    // Sleeps so that frames come at most 60 a second.
    void pace();

    void toggleFullScreen();
    // True once after the window lost the keyboard focus.
    bool takeFocusLost();
    // True once after the window switched between full screen and windowed.
    bool takeRestored();
    void requestScreenshot() { screenshotWanted_ = true; }
    // Path of the last screenshot written ("" when none yet).
    const std::string& lastScreenshot() const { return lastScreenshot_; }

    Point toCanvas(int windowX, int windowY) const;

private:
    class Receiver;
    void onEvent(const irr::SEvent& e);
    void writeScreenshot();
    Rect canvasPlacement() const;

    WindowOptions options_;
    std::unique_ptr<Receiver> receiver_;
    irr::IrrlichtDevice* device_ = nullptr;
    irr::video::ITexture* canvas_ = nullptr;
    std::deque<WindowEvent> events_;
    int desktopW_ = kCanvasWidth;
    int desktopH_ = kCanvasHeight;
    bool fullScreen_ = false;
    bool screenshotWanted_ = false;
    std::string lastScreenshot_;
    std::chrono::steady_clock::time_point nextFrame_{};
    bool shift_ = false;
    bool alt_ = false;
    bool active_ = true;
    bool focusLost_ = false;
    bool restored_ = false;
};

}  // namespace tv::ui
