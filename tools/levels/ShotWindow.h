#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Engine3D.h"

namespace tv::levels {

// A window with one 3D view of the game's own engine filling it, drawn on request and
// saved to PNG. Single-buffered, so what was drawn can be read back.
class ShotWindow {
public:
    virtual ~ShotWindow() = default;
    // Null when no OpenGL window can be opened (no display). A headless window runs the
    // same engine on the null driver: scenes, collision and movement, but no pictures.
    static std::unique_ptr<ShotWindow> Open(int width, int height, Engine3DEvents* events, bool headless = false);

    virtual Engine3D& engine() = 0;
    // One loop turn at the given scene time: window events, Ready, animation, Frame.
    virtual bool turn(std::uint32_t nowMs) = 0;
    // Draws the view and writes it to a PNG file; false when the file cannot be written.
    virtual bool shoot(const std::string& pngPath) = 0;
};

}  // namespace tv::levels
