#pragma once
#include <cstdint>

namespace tv {

// The value types of the game's data files.
using Integer = std::int16_t;  // 16-bit whole number
using Long = std::int32_t;     // 32-bit whole number
using Single = float;          // 32-bit float

}  // namespace tv
