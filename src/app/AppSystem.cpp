#include "app/AppSystem.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "ui/Geometry.h"
#include "ui/Window.h"

extern char** environ;

namespace tv {

int AppSystem::desktopWidth() { return window_.desktopWidth(); }
int AppSystem::desktopHeight() { return window_.desktopHeight(); }

void AppSystem::SetDisplayMode(int width, int height) {
    if (!useDisplayMode_) return;
    bool canvasSize = width == ui::kCanvasWidth && height == ui::kCanvasHeight;
    if (canvasSize != window_.isFullScreen()) window_.toggleFullScreen();
}

void AppSystem::RunProgram(const std::string& path) {
    // Only an executable file is started; anything else (the Windows companion program
    // of the original) is quietly skipped, as failures are ignored.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || access(path.c_str(), X_OK) != 0) return;
    // Children are not waited for: let the system reap them.
    std::signal(SIGCHLD, SIG_IGN);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
}

}  // namespace tv
