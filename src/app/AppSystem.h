#pragma once
#include "start/screens/SystemServices.h"

namespace tv {

namespace ui {
class Window;
}

// The operating-system calls of the start and exit paths, on our window.
class AppSystem : public SystemServices {
public:
    AppSystem(ui::Window& window, const bool& useDisplayMode) : window_(window), useDisplayMode_(useDisplayMode) {}

    int desktopWidth() override;
    int desktopHeight() override;
    // The switch to 640x480 happens when the window opens full screen at that size (the
    // window system restores the desktop when it closes); a later call for another size
    // leaves full screen at once.
    void SetDisplayMode(int width, int height) override;
    void RunProgram(const std::string& path) override;
    void EndProgram() override { ended_ = true; }
    bool hasEnded() const override { return ended_; }

private:
    ui::Window& window_;
    const bool& useDisplayMode_;
    bool ended_ = false;
};

}  // namespace tv
