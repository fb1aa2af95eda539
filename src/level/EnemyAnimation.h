#pragma once

namespace tv {

// The frame ranges every enemy model has.
struct AnimationRange {
    int first;
    int last;
    bool loop;
};

constexpr AnimationRange ENEMY_IDLE{0, 18, true};
constexpr AnimationRange ENEMY_RUN{19, 38, true};
constexpr AnimationRange ENEMY_MELEE{40, 48, false};
constexpr AnimationRange ENEMY_PAIN{49, 54, false};
constexpr AnimationRange ENEMY_DEATH{55, 67, false};
constexpr AnimationRange ENEMY_SPELL{70, 78, false};

}  // namespace tv
