/*
 * Switches an X11 window into or out of full screen and reads the default screen's size, using
 * Xlib directly on a display handed in as void*. setX11FullScreen asks hasEwmhWindowManager first:
 * with a compliant window manager it sends a state-change request, otherwise it moves and resizes
 * the window itself. x11DesktopSize opens and closes a connection of its own.
 */
#include "ui/X11FullScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tv::ui {

namespace {

bool hasEwmhWindowManager(Display* dpy) {
    // Passing True means XInternAtom returns None instead of creating the atom when no client has
    // made it, so no atom means no such window manager.
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int rc = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                &after, &data);
    // Exactly one window id in the root's property is taken as proof that a window manager is
    // running.
    bool found = rc == Success && data && count == 1;
    if (data) XFree(data);
    return found;
}

}  // namespace

bool setX11FullScreen(void* display, unsigned long window, bool on, int windowedWidth, int windowedHeight) {
    auto* dpy = static_cast<Display*>(display);
    if (!dpy || !window) return false;
    if (hasEwmhWindowManager(dpy)) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = window;
        ev.xclient.message_type = XInternAtom(dpy, "_NET_WM_STATE", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
        ev.xclient.data.l[1] = static_cast<long>(XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False));
        ev.xclient.data.l[2] = 0;
        ev.xclient.data.l[3] = 1;  // from a normal application
        // EWMH window managers watch the root window with these masks for state requests, so the
        // message goes there rather than to the client window.
        XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    } else if (on) {
        XMoveResizeWindow(dpy, window, 0, 0, static_cast<unsigned>(DisplayWidth(dpy, DefaultScreen(dpy))),
                          static_cast<unsigned>(DisplayHeight(dpy, DefaultScreen(dpy))));
        XRaiseWindow(dpy, window);
    } else {
        XResizeWindow(dpy, window, static_cast<unsigned>(windowedWidth), static_cast<unsigned>(windowedHeight));
    }
    XFlush(dpy);
    return true;
}

}  // namespace tv::ui

namespace tv::ui {

// Needs no existing window or connection, so it can run before the window is made; a zero or
// negative size also gives false.
bool x11DesktopSize(int& width, int& height) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return false;
    width = DisplayWidth(dpy, DefaultScreen(dpy));
    height = DisplayHeight(dpy, DefaultScreen(dpy));
    XCloseDisplay(dpy);
    return width > 0 && height > 0;
}

}  // namespace tv::ui
