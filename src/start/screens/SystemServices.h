#pragma once
#include <string>

namespace tv {

// What the start-up and exit paths ask of the operating system.
class SystemServices {
public:
    virtual ~SystemServices() = default;
    // The desktop's size in pixels (saved by the backdrop window to restore it at exit).
    virtual int desktopWidth() = 0;
    virtual int desktopHeight() = 0;
    // Switches the display to width x height; does nothing unless rez.cfg asks for the
    // display switch.
    virtual void SetDisplayMode(int width, int height) = 0;
    // The task-switch keys cannot be locked by a program on this platform: these exist
    // so the start and exit paths read as they should, and do nothing.
    virtual void LockSystemKeys() {}
    virtual void UnlockSystemKeys() {}
    // Starts a program; any failure is ignored.
    virtual void RunProgram(const std::string& path) = 0;
    // Ends the program with status 0 once the current loop turn is over.
    virtual void EndProgram() = 0;
    virtual bool hasEnded() const = 0;
};

}  // namespace tv
