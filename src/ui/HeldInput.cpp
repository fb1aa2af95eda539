#include "ui/HeldInput.h"

#include <algorithm>

namespace tv::ui {

namespace {

constexpr int kShift = 0x10, kControl = 0x11, kAlt = 0x12;
constexpr int kLeftShift = 0xA0, kRightShift = 0xA1;
constexpr int kLeftControl = 0xA2, kRightControl = 0xA3;
constexpr int kLeftAlt = 0xA4, kRightAlt = 0xA5;
constexpr int kNumpad0 = 0x60, kDecimal = 0x6E;

bool inRange(int code) { return code > 0 && code < 256; }

// The navigation keys that share the numeric pad.
bool isPadNavigation(int code) {
    switch (code) {
        case 0x21: case 0x22: case 0x23: case 0x24:  // page up, page down, end, home
        case 0x25: case 0x26: case 0x27: case 0x28:  // arrows
        case 0x2D: case 0x2E: case 0x0C:             // insert, delete, clear (pad 5)
            return true;
        default:
            return false;
    }
}

std::size_t buttonIndex(MouseButton button) { return static_cast<std::size_t>(button); }

// The codes whose state answers for a key: a plain modifier stands for either side's too.
// Code 0 is never held nor pressed, so it pads the others.
std::array<std::size_t, 3> answeringCodes(int virtualKey) {
    switch (virtualKey) {
        case kShift: return {kShift, kLeftShift, kRightShift};
        case kControl: return {kControl, kLeftControl, kRightControl};
        case kAlt: return {kAlt, kLeftAlt, kRightAlt};
        default: return {static_cast<std::size_t>(virtualKey), 0, 0};
    }
}

}  // namespace

void HeldInput::update(const InputEvent& event) {
    using K = InputEvent::Kind;
    switch (event.kind) {
        case K::KeyDown: setKey(event.key, event.ch, true); break;
        case K::KeyUp: setKey(event.key, event.ch, false); break;
        case K::MouseDown: buttons_[buttonIndex(event.button)] = true; break;
        case K::MouseUp: buttons_[buttonIndex(event.button)] = false; break;
        default: break;
    }
}

int HeldInput::translate(int key, char32_t character) {
    if (isPadNavigation(key)) {
        if (character >= U'0' && character <= U'9') return kNumpad0 + static_cast<int>(character - U'0');
        if (character == U'.' || character == U',') return kDecimal;
    }
    return key;
}

void HeldInput::setKey(int virtualKey, char32_t character, bool down) {
    if (!inRange(virtualKey)) return;
    const auto raw = static_cast<std::size_t>(virtualKey);
    int code = translate(virtualKey, character);
    if (down) {
        pressedAs_[raw] = code;
    } else if (pressedAs_[raw] != 0) {
        code = pressedAs_[raw];  // released as what it was pressed as
        pressedAs_[raw] = 0;
    }
    if (!inRange(code)) return;
    const auto index = static_cast<std::size_t>(code);
    if (down && !keys_[index]) ++presses_[index];  // a held key's repeats are no new press
    keys_[index] = down;
}

void HeldInput::releaseAll() {
    keys_.reset();
    pressedAs_.fill(0);
    buttons_.reset();
}

bool HeldInput::isKeyDown(int virtualKey) const {
    if (!inRange(virtualKey)) return false;
    const auto codes = answeringCodes(virtualKey);
    return std::any_of(codes.begin(), codes.end(), [&](std::size_t code) { return keys_[code]; });
}

unsigned HeldInput::pressCount(int virtualKey) const {
    if (!inRange(virtualKey)) return 0;
    unsigned presses = 0;
    for (std::size_t code : answeringCodes(virtualKey)) presses += presses_[code];
    return presses;
}

bool HeldInput::isButtonDown(MouseButton button) const { return buttons_[buttonIndex(button)]; }

}  // namespace tv::ui
