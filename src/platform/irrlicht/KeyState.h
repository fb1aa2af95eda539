#pragma once
#include <array>
#include <bitset>

namespace tv {

// Which keys are held, by Windows virtual-key code. Irrlicht's key codes are the Windows
// codes already, with two gaps that this closes:
// - the left and right Shift, Control and Alt keys also hold the plain Shift (16),
//   Control (17) and Alt (18) codes that key bindings name;
// - on X11 the numeric pad's digits arrive as the navigation keys that share them (End
//   for 1 ...) with the digit as their character: they are the pad's codes 96 to 105 (and
//   110 for its point).
class KeyState {
public:
    // character is the event's character (0 when none).
    void set(int irrlichtKey, wchar_t character, bool down);
    bool isDown(int virtualKey) const;
    void releaseAll();

private:
    static int translate(int irrlichtKey, wchar_t character);

    std::bitset<256> keys_;
    std::array<int, 256> pressedAs_{};  // the code each held key went down as
};

}  // namespace tv
