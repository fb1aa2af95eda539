#pragma once
#include <cstdint>

#include "ui/Geometry.h"

namespace tv::ui {

// Windows virtual-key codes of the keys the toolkit itself handles. Irrlicht's key codes
// are the same numbers, so the window passes them through unchanged.
namespace keys {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
}  // namespace keys

enum class MouseButton { Left, Right, Middle };

// One input event in canvas pixels. For key events `key` is the virtual-key code and
// `ch` the character typed (0 when the key types none).
struct InputEvent {
    enum class Kind { MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp };
    Kind kind = Kind::MouseMove;
    Point pos;
    MouseButton button = MouseButton::Left;
    float wheel = 0;
    int key = 0;
    char32_t ch = 0;
    bool shift = false;
    bool control = false;
};

}  // namespace tv::ui
