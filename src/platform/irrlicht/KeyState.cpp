#include "platform/irrlicht/KeyState.h"

namespace tv {

namespace {

constexpr int kShift = 0x10, kControl = 0x11, kAlt = 0x12;
constexpr int kLeftShift = 0xA0, kRightShift = 0xA1;
constexpr int kLeftControl = 0xA2, kRightControl = 0xA3;
constexpr int kLeftAlt = 0xA4, kRightAlt = 0xA5;

bool inRange(int code) { return code > 0 && code < 256; }

}  // namespace

void KeyState::set(int irrlichtKey, bool down) {
    if (!inRange(irrlichtKey)) return;
    keys_[static_cast<size_t>(irrlichtKey)] = down;
}

bool KeyState::isDown(int virtualKey) const {
    if (!inRange(virtualKey)) return false;
    auto held = [&](int code) { return keys_[static_cast<size_t>(code)]; };
    switch (virtualKey) {
        case kShift: return held(kShift) || held(kLeftShift) || held(kRightShift);
        case kControl: return held(kControl) || held(kLeftControl) || held(kRightControl);
        case kAlt: return held(kAlt) || held(kLeftAlt) || held(kRightAlt);
        default: return held(virtualKey);
    }
}

}  // namespace tv
