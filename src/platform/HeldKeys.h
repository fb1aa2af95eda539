#pragma once

namespace tv {

// Which keys the player holds, by Windows virtual-key code. The screen toolkit keeps it
// for every source of input (the window, a gamepad, a replayed journal), so the level
// reads one answer whatever drives it.
class HeldKeys {
public:
    virtual ~HeldKeys() = default;
    virtual bool isKeyDown(int virtualKey) const = 0;
};

}  // namespace tv
