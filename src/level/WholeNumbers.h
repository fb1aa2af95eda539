#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/SeqTypes.h"

namespace tv {

// "Rounded to a whole number": the nearest one, halves to the even neighbour, held in the
// Integer range (a sum beyond it stays at the range's end instead of wrapping).
inline Integer RoundToInteger(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded == rounded)) return 0;  // not a number
    return static_cast<Integer>(std::clamp(rounded, double(std::numeric_limits<Integer>::min()),
                                           double(std::numeric_limits<Integer>::max())));
}

// Int(x): the whole number at or below x, held in the range of an int.
inline int WholePart(double value) {
    const double floored = std::floor(value);
    if (!(floored == floored)) return 0;
    return static_cast<int>(std::clamp(floored, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// An Integer counter moved by `delta` without wrapping at the ends of its range.
inline Integer AddToInteger(Integer value, long delta) {
    return static_cast<Integer>(std::clamp(static_cast<long>(value) + delta,
                                           static_cast<long>(std::numeric_limits<Integer>::min()),
                                           static_cast<long>(std::numeric_limits<Integer>::max())));
}

}  // namespace tv
