#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// The conventions every Engine3D implementation shares (the real view and the test double),
// so that logic tested on the double behaves the same in the game.
namespace tv::engine3d {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = 180.0f / kPi;

// CameraTurn(1, 0) turns by this many degrees.
constexpr float kTurnDegreesPerUnit = 10.0f;
// MD2 frames shown per second of an actor animation.
constexpr float kMd2FramesPerSecond = 10.0f;
// The player: eye height above the floor and the collision ellipsoid around the body.
constexpr float kEyeHeight = 10.0f;
constexpr float kBodyRadius = 3.0f;
constexpr float kBodyHalfHeight = 5.0f;
// Gravity of CameraMove and grounded actors: fall speed gained per step, and its cap.
constexpr float kFallAcceleration = 0.4f;
constexpr float kMaxFallSpeed = 6.0f;
// A flash starts this opaque and fades to nothing over its time.
constexpr float kFlashStartAlpha = 0.6f;
// Defaults of a fresh view.
constexpr float kDefaultViewRange = 1000.0f;
constexpr float kDefaultFieldOfView = 60.0f;  // vertical, degrees
constexpr float kAmbientLight = 0.45f;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// Heading 0 looks along +x, the way an unturned MD2 model faces; positive headings turn
// right (clockwise seen from above, +y being up). Positive pitch looks up.
inline Vec3 HeadingDirection(float headingDegrees, float pitchDegrees = 0.0f) {
    const float h = headingDegrees / kDegrees, p = pitchDegrees / kDegrees;
    return {std::cos(p) * std::cos(h), std::sin(p), -std::cos(p) * std::sin(h)};
}

inline float NormaliseHeading(float degrees) {
    float h = std::fmod(degrees, 360.0f);
    if (h < 0) h += 360.0f;
    return h;
}

// The heading that looks from the origin along (dx, dz).
inline float HeadingTowards(float dx, float dz) {
    if (dx == 0 && dz == 0) return 0;
    return NormaliseHeading(std::atan2(-dz, dx) * kDegrees);
}

inline float PitchTowards(float dx, float dy, float dz) {
    return std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * kDegrees;
}

inline float ClampColour(float c) { return std::clamp(c, 0.0f, 1.0f); }

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Windows colour values hold red in the low byte: 255 is red, 16711680 blue.
inline Rgb FromWindowsColour(std::int32_t colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
            static_cast<float>((c >> 16) & 0xFF) / 255.0f};
}

// Which MD2 frame an actor shows: a range played looping or once, timed in scene time
// (milliseconds that stand still while the view is paused).
class AnimationClip {
public:
    // Rest on frame 0, not animating.
    void prepare() { *this = AnimationClip{}; }

    // frameCount is the model's number of frames (0 when unknown: no clamping).
    void play(int first, int last, bool loop, int frameCount, double nowMs) {
        if (first > last) std::swap(first, last);
        if (frameCount > 0) {
            first = std::clamp(first, 0, frameCount - 1);
            last = std::clamp(last, 0, frameCount - 1);
        }
        // Asking again for the loop that already plays keeps it going without a jump.
        if (playing_ && loop && loop_ && first == first_ && last == last_) return;
        first_ = first;
        last_ = last;
        loop_ = loop;
        playing_ = true;
        startMs_ = nowMs;
    }

    bool animating(double nowMs) const {
        if (!playing_) return false;
        if (loop_) return true;
        return elapsedFrames(nowMs) < static_cast<double>(last_ - first_);
    }

    // The MD2 frame to show, fractional between two frames; a loop passes from its last
    // frame back to its first.
    double frameAt(double nowMs) const {
        if (!playing_) return 0;
        const double e = elapsedFrames(nowMs);
        if (loop_) return first_ + std::fmod(e, static_cast<double>(last_ - first_ + 1));
        return first_ + std::min(e, static_cast<double>(last_ - first_));
    }

    bool playing() const { return playing_; }
    bool looping() const { return loop_; }
    int first() const { return first_; }
    int last() const { return last_; }

private:
    double elapsedFrames(double nowMs) const {
        return std::max(0.0, nowMs - startMs_) / 1000.0 * kMd2FramesPerSecond;
    }

    bool playing_ = false;
    bool loop_ = false;
    int first_ = 0;
    int last_ = 0;
    double startMs_ = 0;
};

}  // namespace tv::engine3d
