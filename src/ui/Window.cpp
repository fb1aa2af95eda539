/*
 * Opens an Irrlicht window with OpenGL or the null driver and turns Irrlicht's mouse and key
 * events into InputEvents on a queue that nextInput drains. It renders into a fixed-size canvas
 * render target, scaled by a whole factor and centred in the window. A frame is beginFrame or
 * beginFrameOverKept, then drawing, then endFrame, which writes any pending screenshot while the
 * canvas is still the target and then presents it. showKeptFrame presents the last canvas again
 * without drawing. Focus loss and full-screen switches are latched and read once by takeFocusLost
 * and takeRestored. pace holds turns to 60 a second.
 */
#include "ui/Window.h"

#include <GL/gl.h>
#include "ui/IrrlichtHeaders.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "ui/X11FullScreen.h"
#include "ui/X11Input.h"

namespace tv::ui {

using namespace irr;

class Window::Receiver : public IEventReceiver {
public:
    explicit Receiver(Window& w) : window_(w) {}
    bool OnEvent(const SEvent& e) override {
        window_.onEvent(e);
        // Returning true marks every event as handled.
        return true;  // nothing of Irrlicht's own GUI runs
    }

private:
    Window& window_;
};

namespace {

// Largest whole factor by which the canvas fits in width x height (at least 1).
int fitFactor(int width, int height) {
    // For example, quotients of 3 across and 2 down give 2; a window smaller than the canvas still
    // gets 1.
    return std::max(1, std::min(width / kCanvasWidth, height / kCanvasHeight));
}

core::dimension2du queryDesktop() {
    // Irrlicht's own video mode list knows the desktop only with the X video-mode
    // extensions; ask the X server directly.
    int w = 0;
    int h = 0;
    // If the X server cannot be asked, the desktop is taken to be one canvas in size.
    if (!x11DesktopSize(w, h)) return core::dimension2du(kCanvasWidth, kCanvasHeight);
    return core::dimension2du(static_cast<u32>(w), static_cast<u32>(h));
}

}  // namespace

Window::Window(const WindowOptions& options) : options_(options), receiver_(std::make_unique<Receiver>(*this)) {
    SIrrlichtCreationParameters p;
    p.EventReceiver = receiver_.get();
    p.LoggingLevel = ELL_WARNING;
    if (options.nullDriver) {
        p.DriverType = video::EDT_NULL;
        p.WindowSize = core::dimension2du(kCanvasWidth, kCanvasHeight);
    } else {
        core::dimension2du desktop = queryDesktop();
        desktopW_ = static_cast<int>(desktop.Width);
        desktopH_ = static_cast<int>(desktop.Height);
        // In a window, the factor fits the desktop less 48 px of height, but never less than the
        // canvas height; full screen starts at 1.
        int factor = options.fullScreen ? 1 : fitFactor(desktopW_, std::max(kCanvasHeight, desktopH_ - 48));
        // An explicit scale above 0 overrides the fitted factor in window mode only.
        if (!options.fullScreen && options.scale > 0) factor = options.scale;
        p.DriverType = video::EDT_OPENGL;
        p.WindowSize = core::dimension2du(kCanvasWidth * factor, kCanvasHeight * factor);
        p.Fullscreen = options.fullScreen;
        p.Bits = 32;
        // No vsync: asking Mesa under Xvfb for a swap interval kills the connection
        // (GLXBadContextTag); pace() keeps frames at 60 a second instead.
        p.Vsync = false;
        p.Doublebuffer = true;
        fullScreen_ = options.fullScreen;
    }
    device_ = createDeviceEx(p);
    if (!device_) throw std::runtime_error("cannot open the game window (OpenGL)");
    device_->setWindowCaption(core::stringw(options.title.c_str()).c_str());
    device_->getCursorControl()->setVisible(true);
    video::IVideoDriver* drv = device_->getVideoDriver();
    // The canvas exists only when the driver supports render targets. Without it, drawing goes
    // straight to the window at scale 1.
    if (!options.nullDriver && drv->queryFeature(video::EVDF_RENDER_TO_TARGET)) {
        drv->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
        canvas_ = drv->addRenderTargetTexture(core::dimension2du(kCanvasWidth, kCanvasHeight), "tv-canvas",
                                              video::ECF_A8R8G8B8);
    }
}

Window::~Window() {
    if (device_) {
        // closeDevice followed by run lets the device process the close before it is dropped.
        device_->closeDevice();
        device_->run();
        device_->drop();
    }
}

video::IVideoDriver* Window::driver() const { return device_->getVideoDriver(); }

bool Window::run() { return device_->run(); }

bool Window::nextInput(InputEvent& event) {
    // Events come out in the order they arrived.
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

Rect Window::canvasPlacement() const {
    if (!canvas_) return {0, 0, kCanvasWidth, kCanvasHeight};
    core::dimension2du screen = driver()->getScreenSize();
    int w = static_cast<int>(screen.Width);
    int h = static_cast<int>(screen.Height);
    // The canvas is scaled by the whole fit factor and centred, with any remainder left as a
    // border.
    int f = fitFactor(w, h);
    int cw = kCanvasWidth * f;
    int ch = kCanvasHeight * f;
    return {(w - cw) / 2, (h - ch) / 2, cw, ch};
}

bool Window::canvasFillsWindow() const {
    const Rect r = canvasPlacement();
    const core::dimension2du screen = driver()->getScreenSize();
    // When this is true, no border needs clearing.
    return r.x == 0 && r.y == 0 && r.w == static_cast<int>(screen.Width) && r.h == static_cast<int>(screen.Height);
}

int Window::scale() const { return canvasPlacement().w / kCanvasWidth; }

Point Window::toCanvas(int windowX, int windowY) const {
    Rect r = canvasPlacement();
    int f = std::max(1, r.w / kCanvasWidth);
    // Floor division, so a point left of or above the canvas stays outside it.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // Relative to the canvas corner at factor 2, x = -1 maps to -1 rather than 0.
    return {floorDiv(windowX - r.x, f), floorDiv(windowY - r.y, f)};
}

void Window::onEvent(const SEvent& e) {
    if (e.EventType == EET_MOUSE_INPUT_EVENT) {
        Point p = toCanvas(e.MouseInput.X, e.MouseInput.Y);
        InputEvent in;
        in.pos = p;
        in.shift = e.MouseInput.Shift;
        in.control = e.MouseInput.Control;
        using K = InputEvent::Kind;
        switch (e.MouseInput.Event) {
            case EMIE_LMOUSE_PRESSED_DOWN: in.kind = K::MouseDown; in.button = MouseButton::Left; break;
            case EMIE_RMOUSE_PRESSED_DOWN: in.kind = K::MouseDown; in.button = MouseButton::Right; break;
            case EMIE_MMOUSE_PRESSED_DOWN: in.kind = K::MouseDown; in.button = MouseButton::Middle; break;
            case EMIE_LMOUSE_LEFT_UP: in.kind = K::MouseUp; in.button = MouseButton::Left; break;
            case EMIE_RMOUSE_LEFT_UP: in.kind = K::MouseUp; in.button = MouseButton::Right; break;
            case EMIE_MMOUSE_LEFT_UP: in.kind = K::MouseUp; in.button = MouseButton::Middle; break;
            case EMIE_MOUSE_MOVED: in.kind = K::MouseMove; break;
            case EMIE_MOUSE_WHEEL: in.kind = K::Wheel; in.wheel = e.MouseInput.Wheel; break;
            default: return;  // double and triple clicks come as presses too
        }
        events_.push_back(in);
        return;
    }
    if (e.EventType == EET_KEY_INPUT_EVENT) {
        const auto& k = e.KeyInput;
        // shift_ and alt_ are tracked from the key events themselves; alt_ gates Alt+Enter below.
        if (k.Key == KEY_SHIFT || k.Key == KEY_LSHIFT || k.Key == KEY_RSHIFT) shift_ = k.PressedDown;
        if (k.Key == KEY_MENU || k.Key == KEY_LMENU || k.Key == KEY_RMENU) alt_ = k.PressedDown;
        // Window keys of our own: Alt+Enter switches full screen, F12 takes a screenshot.
        if (k.PressedDown && k.Key == KEY_RETURN && alt_) {
            // Alt+Enter is consumed here and never reaches the screens.
            toggleFullScreen();
            return;
        }
        if (k.Key == KEY_F12) {
            // Both press and release of F12 are kept from the screens; the shot is taken in
            // endFrame.
            if (k.PressedDown) screenshotWanted_ = true;
            return;
        }
        InputEvent in;
        in.kind = k.PressedDown ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        // Key codes are Irrlicht's; ch is the character Irrlicht reported, which may be 0.
        in.key = static_cast<int>(k.Key);
        in.ch = static_cast<char32_t>(k.Char);
        in.shift = k.Shift;
        in.control = k.Control;
        events_.push_back(in);
    }
}

void Window::toggleFullScreen() {
    if (options_.nullDriver) return;
    const video::SExposedVideoData& data = driver()->getExposedVideoData();
    bool on = !fullScreen_;
    // The full-screen size is the canvas times the same fit factor used for the window.
    int f = fitFactor(desktopW_, std::max(kCanvasHeight, desktopH_ - 48));
    if (setX11FullScreen(data.OpenGLLinux.X11Display, data.OpenGLLinux.X11Window, on, kCanvasWidth * f,
                         kCanvasHeight * f)) {
        // The flags change only when the X11 switch succeeds.
        fullScreen_ = on;
        restored_ = true;
    }
}

bool Window::takeFocusLost() {
    bool active = options_.nullDriver || device_->isWindowActive();
    // Only the change from active to inactive counts, and it is reported once; the null driver
    // always counts as active.
    if (active_ && !active) focusLost_ = true;
    active_ = active;
    return std::exchange(focusLost_, false);
}

bool Window::takeRestored() { return std::exchange(restored_, false); }

void Window::beginFrame() { startFrame(true); }

void Window::beginFrameOverKept() { startFrame(false); }

void Window::startFrame(bool clearCanvas) {
    video::IVideoDriver* drv = driver();
    // With a canvas the window's own buffer is cleared only where the canvas leaves a
    // border (see endFrame): each clear is a pass over every pixel on a software renderer.
    drv->beginScene(!canvas_, !canvas_, video::SColor(255, 0, 0, 0));
    // Over a kept picture only depth starts afresh.
    if (canvas_) drv->setRenderTarget(canvas_, clearCanvas, true, video::SColor(255, 0, 0, 0));
    // Drawing coordinates are canvas pixels whatever the window size.
    drv->setViewPort(core::recti(0, 0, kCanvasWidth, kCanvasHeight));
}

void Window::endFrame() {
    video::IVideoDriver* drv = driver();
    if (screenshotWanted_) {
        screenshotWanted_ = false;
        writeScreenshot();
    }
    // The window buffer is cleared only when the canvas leaves a border; depth is not cleared.
    if (canvas_) drv->setRenderTarget(nullptr, !canvasFillsWindow(), false, video::SColor(255, 0, 0, 0));
    presentCanvas();
}

// False while a screenshot is waiting, so that frame is drawn in full and captured in endFrame.
bool Window::keepsFrames() const { return canvas_ && !screenshotWanted_; }

void Window::showKeptFrame() {
    if (!canvas_) return;
    // Presents the last canvas again, clearing colour only for a border and never depth.
    driver()->beginScene(!canvasFillsWindow(), false, video::SColor(255, 0, 0, 0));
    presentCanvas();
}

void Window::presentCanvas() {
    video::IVideoDriver* drv = driver();
    if (canvas_) {
        Rect r = canvasPlacement();
        // Stretches the canvas by the whole factor into its centred place.
        drv->draw2DImage(canvas_, core::recti(r.x, r.y, r.x + r.w, r.y + r.h),
                         core::recti(0, 0, kCanvasWidth, kCanvasHeight));
    }
    drv->endScene();
}

void Window::writeScreenshot() {
    if (options_.nullDriver) return;
    // Read the canvas while it is still the render target: with double buffering the
    // driver's own screenshot reads the front buffer, which is black under Xvfb.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight * 4);
    // An alignment of 1 keeps the rows tightly packed, matching row = width * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kCanvasWidth, kCanvasHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    video::IImage* image =
        driver()->createImage(video::ECF_A8R8G8B8, core::dimension2du(kCanvasWidth, kCanvasHeight));
    auto* dst = static_cast<std::uint8_t*>(image->lock());
    std::size_t row = static_cast<std::size_t>(kCanvasWidth) * 4;
    for (int y = 0; y < kCanvasHeight; ++y) {
        // OpenGL rows run bottom to top.
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * image->getPitch();
        const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(kCanvasHeight - 1 - y) * row;
        for (std::size_t x = 0; x < row; x += 4) {
            out[x] = in[x];
            out[x + 1] = in[x + 1];
            out[x + 2] = in[x + 2];
            // Alpha is forced opaque whatever the canvas held.
            out[x + 3] = 255;
        }
    }
    image->unlock();
    std::error_code ec;
    // A failure to create the folder is ignored here; the write below reports its own failure.
    std::filesystem::create_directories(options_.screenshotFolder, ec);
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    std::string base = options_.screenshotFolder + "/thornvale-" + stamp;
    std::string path = base + ".png";
    // An existing name gets a counter: base.png, then base-2.png, base-3.png.
    for (int n = 2; std::filesystem::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".png";
    if (driver()->writeImageToFile(image, path.c_str())) {
        lastScreenshot_ = path;
        std::fprintf(stderr, "thornvale: screenshot %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "thornvale: cannot write the screenshot %s\n", path.c_str());
    }
    image->drop();
}

void Window::pace(std::uint32_t idleMs) {
    using namespace std::chrono;
    constexpr auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / 60.0));
    // The start of the turn that is ending, one period before its deadline.
    const auto turnStart = nextFrame_ - period;
    auto now = steady_clock::now();
    if (nextFrame_ > now) {
        std::this_thread::sleep_until(nextFrame_);
        // On time, the deadline advances by exactly one period, so the rate holds steady.
        nextFrame_ += period;
    } else {
        // Late (or the first frame): start counting again from now.
        nextFrame_ = now + period;
    }
    if (options_.nullDriver || idleMs == 0) return;
    // An idle screen: wait longer, but wake for the first input.
    const auto left = duration_cast<milliseconds>(turnStart + milliseconds(idleMs) - steady_clock::now()).count();
    if (left <= 0) return;
    waitForX11Input(driver()->getExposedVideoData().OpenGLLinux.X11Display, static_cast<int>(left));
    // After the wait, the schedule restarts from now.
    nextFrame_ = steady_clock::now() + period;
}

}  // namespace tv::ui
