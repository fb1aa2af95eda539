/*
 * Defines the plain point, rectangle and colour types the toolkit passes around, on a fixed 640 by
 * 480 canvas.
 */
#pragma once
#include <cstdint>

namespace tv::ui {

// The canvas of every screen is 640x480 pixels.
inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 480;

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // Edges are half-open: {0,0,10,10} contains (9,9) but not (10,10).
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Rect movedBy(Point d) const { return {x + d.x, y + d.y, w, h}; }
    // The corner is the larger left and top; a side with no overlap is clamped to 0, so
    // {0,0,10,10} with {5,20,10,10} gives {5,20,10,0}, which empty reports.
    Rect intersect(const Rect& o) const {
        int l = x > o.x ? x : o.x;
        int t = y > o.y ? y : o.y;
        int r = (x + w < o.x + o.w) ? x + w : o.x + o.w;
        int b = (y + h < o.y + o.h) ? y + h : o.y + o.h;
        return {l, t, r > l ? r - l : 0, b > t ? b - t : 0};
    }
    bool empty() const { return w <= 0 || h <= 0; }
};

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // Opaque unless set otherwise.
    std::uint8_t a = 255;

    // Windows colour values keep red in the low byte: 255 is red, 16711680 blue.
    static Colour fromWindows(long value) {
        return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                static_cast<std::uint8_t>((value >> 16) & 0xFF), 255};
    }
    // Compares all four channels, alpha included.
    bool operator==(const Colour&) const = default;
};

namespace colours {
inline constexpr Colour black{0, 0, 0, 255};
inline constexpr Colour white{255, 255, 255, 255};
inline constexpr Colour grey{128, 128, 128, 255};
inline constexpr Colour lightGrey{192, 192, 192, 255};
inline constexpr Colour transparent{0, 0, 0, 0};
}  // namespace colours

}  // namespace tv::ui
