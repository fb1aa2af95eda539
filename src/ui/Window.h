#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <IEventReceiver.h>

#include "ui/Geometry.h"
#include "ui/Host.h"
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
    int scale = 0;             // a window this many canvas sizes big; 0: the largest that fits
    std::string title = "Thornvale";
    std::string screenshotFolder = ".";  // where F12 writes its PNG files
};

// The program's one window and its 640x480 canvas. The canvas is drawn into a render
// target and shown scaled by the largest whole factor that fits the window, centred on
// black. In a window, the window is made that factor times the canvas size, the factor
// being the largest that fits the desktop.
class Window : public Host {
public:
    explicit Window(const WindowOptions& options);  // throws std::runtime_error
    ~Window() override;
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
    bool run() override;
    // Mouse events come with their position in canvas pixels.
    bool nextInput(InputEvent& event) override;

    // Starts a frame: everything drawn until endFrame lands on the canvas.
    void beginFrame() override;
    void beginFrameOverKept() override;
    // Shows the canvas scaled, writes a pending screenshot, presents the frame.
    void endFrame() override;
    // The canvas keeps the last frame drawn (not while a screenshot waits for a frame).
    bool keepsFrames() const override;
    void showKeptFrame() override;
    // Sleeps so that frames come at most 60 a second; an idle loop sleeps up to idleMs
    // unless input comes first.
    void pace(std::uint32_t idleMs) override;

    void toggleFullScreen();
    // True once after the window lost the keyboard focus.
    bool takeFocusLost() override;
    // True once after the window switched between full screen and windowed.
    bool takeRestored() override;
    void requestScreenshot() { screenshotWanted_ = true; }
    // Path of the last screenshot written ("" when none yet).
    const std::string& lastScreenshot() const { return lastScreenshot_; }

    Point toCanvas(int windowX, int windowY) const;

private:
    class Receiver;
    void onEvent(const irr::SEvent& e);
    void writeScreenshot();
    void startFrame(bool clearCanvas);
    // Draws the canvas scaled into the window and presents it.
    void presentCanvas();
    Rect canvasPlacement() const;
    bool canvasFillsWindow() const;

    WindowOptions options_;
    std::unique_ptr<Receiver> receiver_;
    irr::IrrlichtDevice* device_ = nullptr;
    irr::video::ITexture* canvas_ = nullptr;
    std::deque<InputEvent> events_;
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
