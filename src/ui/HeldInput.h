#pragma once
#include <array>
#include <bitset>

#include "platform/HeldKeys.h"
#include "ui/Input.h"

namespace tv::ui {

// The keys and mouse buttons held now, kept by the toolkit from every event that enters
// it. Keys are Windows virtual-key codes; window systems give them with two gaps that
// this closes:
// - the left and right Shift, Control and Alt keys also hold the plain Shift (16),
//   Control (17) and Alt (18) codes that key bindings name;
// - on X11 the numeric pad's digits arrive as the navigation keys that share them (End
//   for 1 ...) with the digit as their character: they are the pad's codes 96 to 105 (and
//   110 for its point).
class HeldInput : public HeldKeys {
public:
    // Takes note of a key or button going down or up; other events change nothing.
    void update(const InputEvent& event);
    // character is the event's character (0 when none).
    void setKey(int virtualKey, char32_t character, bool down);
    bool isKeyDown(int virtualKey) const override;
    unsigned pressCount(int virtualKey) const override;
    bool isButtonDown(MouseButton button) const;
    // The window lost the keyboard: nothing stays held.
    void releaseAll();

private:
    static int translate(int key, char32_t character);

    std::bitset<256> keys_;
    std::array<unsigned, 256> presses_{};
    std::array<int, 256> pressedAs_{};  // the code each held key went down as
    std::bitset<3> buttons_;
};

}  // namespace tv::ui
