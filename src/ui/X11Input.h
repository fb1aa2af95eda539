#pragma once

namespace tv::ui {

// Waits until the X11 connection has events to read, or timeoutMs passes. Returns at
// once when events are already queued; false when there is no connection to wait on.
bool waitForX11Input(void* display, int timeoutMs);

}  // namespace tv::ui
