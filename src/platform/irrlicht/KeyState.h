#pragma once
#include <bitset>

namespace tv {

// Which keys are held, by Windows virtual-key code. Irrlicht's key codes are the Windows
// codes already; the left and right Shift, Control and Alt keys also hold the plain
// Shift (16), Control (17) and Alt (18) codes that key bindings name.
class KeyState {
public:
    void set(int irrlichtKey, bool down);
    bool isDown(int virtualKey) const;
    void releaseAll() { keys_.reset(); }

private:
    std::bitset<256> keys_;
};

}  // namespace tv
