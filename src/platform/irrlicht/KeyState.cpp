/*
 * These functions track which keys are held by virtual-key code. set records each press under a
 * translated code and remembers that code per raw key, so the release clears the same code it set.
 * isDown folds the left and right modifiers into the plain Shift, Control and Alt codes.
 * releaseAll empties both tables.
 */
#include "platform/irrlicht/KeyState.h"

namespace tv {

namespace {

constexpr int kShift = 0x10, kControl = 0x11, kAlt = 0x12;
constexpr int kLeftShift = 0xA0, kRightShift = 0xA1;
constexpr int kLeftControl = 0xA2, kRightControl = 0xA3;
constexpr int kLeftAlt = 0xA4, kRightAlt = 0xA5;
constexpr int kNumpad0 = 0x60, kDecimal = 0x6E;

// Code 0 is excluded, which lets pressedAs_ use 0 to mean not held.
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

}  // namespace

int KeyState::translate(int irrlichtKey, wchar_t character) {
    if (isPadNavigation(irrlichtKey)) {
        // For example, End (0x23) with character '1' gives 0x60 + 1 = 0x61. A comma counts as the
        // pad's point too.
        if (character >= L'0' && character <= L'9') return kNumpad0 + (character - L'0');
        if (character == L'.' || character == L',') return kDecimal;
    }
    return irrlichtKey;
}

void KeyState::set(int irrlichtKey, wchar_t character, bool down) {
    if (!inRange(irrlichtKey)) return;
    const auto raw = static_cast<size_t>(irrlichtKey);
    int code = translate(irrlichtKey, character);
    if (down) {
        pressedAs_[raw] = code;
    } else if (pressedAs_[raw] != 0) {
        // A key pressed as End with '1' is stored as 0x61. Its release clears 0x61 even if it
        // arrives with another character.
        code = pressedAs_[raw];  // released as what it was pressed as
        pressedAs_[raw] = 0;
    }
    // A release with no record clears the translated code itself.
    if (inRange(code)) keys_[static_cast<size_t>(code)] = down;
}

void KeyState::releaseAll() {
    keys_.reset();
    pressedAs_.fill(0);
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
