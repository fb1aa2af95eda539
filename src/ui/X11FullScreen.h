#pragma once

namespace tv::ui {

// Switches an X11 window between full screen and its windowed size. With a window
// manager that speaks EWMH this asks it for the full-screen state; without one the
// window is moved and resized by hand. Returns false when there is no X11 window.
bool setX11FullScreen(void* display, unsigned long window, bool on, int windowedWidth, int windowedHeight);

}  // namespace tv::ui

namespace tv::ui {

// The size of the default X11 screen in pixels; false when there is no X display.
bool x11DesktopSize(int& width, int& height);

}  // namespace tv::ui
