#pragma once

namespace tv {

// Which keys the player holds, by Windows virtual-key code. The screen toolkit keeps it
// for every source of input (the window, a gamepad, a replayed journal), so the level
// reads one answer whatever drives it.
class HeldKeys {
public:
    virtual ~HeldKeys() = default;
    virtual bool isKeyDown(int virtualKey) const = 0;
    // How many times the key went down so far (wrapping): a press and release that both
    // fall between two looks, as a touchpad tap or a quick key gives, still counts one more.
    virtual unsigned pressCount(int virtualKey) const = 0;
};

}  // namespace tv
