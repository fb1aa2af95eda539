/*
 * Turns a test's clicks and keys into press-and-release pairs on a queue that nextInput empties
 * first in, first out.
 */
#include "ui/HeadlessHost.h"

namespace tv::ui {

void HeadlessHost::click(Point at) {
    InputEvent e;
    e.pos = at;
    e.kind = InputEvent::Kind::MouseDown;
    queue(e);
    e.kind = InputEvent::Kind::MouseUp;
    queue(e);
}

void HeadlessHost::key(int virtualKey, char32_t ch) {
    InputEvent e;
    e.key = virtualKey;
    e.ch = ch;
    e.kind = InputEvent::Kind::KeyDown;
    queue(e);
    e.kind = InputEvent::Kind::KeyUp;
    queue(e);
}

bool HeadlessHost::nextInput(InputEvent& event) {
    // False once the queue is empty; events queued later come out on later calls.
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

}  // namespace tv::ui
