#include "ui/X11Input.h"

#include <poll.h>

#include <X11/Xlib.h>

namespace tv::ui {

bool waitForX11Input(void* display, int timeoutMs) {
    auto* dpy = static_cast<Display*>(display);
    if (!dpy) return false;
    // Events Xlib has read already never wake the socket.
    if (XEventsQueued(dpy, QueuedAfterFlush) > 0) return true;
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    poll(&fd, 1, timeoutMs);
    return true;
}

}  // namespace tv::ui
