#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/formats/Bytes.h"

namespace tv::formats {

// Little-endian fields of a file held in memory. Callers check the size first; reads past
// the end answer zero so a slip can never read outside the buffer.
inline std::int32_t ReadI32(Bytes b, std::size_t at) {
    if (at > b.size() || b.size() - at < 4) return 0;
    return static_cast<std::int32_t>(std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 |
                                     std::uint32_t{b[at + 2]} << 16 | std::uint32_t{b[at + 3]} << 24);
}

inline std::uint16_t ReadU16(Bytes b, std::size_t at) {
    if (at > b.size() || b.size() - at < 2) return 0;
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

inline std::uint16_t ReadU16BigEndian(Bytes b, std::size_t at) {
    if (at > b.size() || b.size() - at < 2) return 0;
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

inline std::uint32_t ReadU32BigEndian(Bytes b, std::size_t at) {
    if (at > b.size() || b.size() - at < 4) return 0;
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

inline float ReadF32(Bytes b, std::size_t at) {
    const std::uint32_t bits = static_cast<std::uint32_t>(ReadI32(b, at));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// True when [offset, offset + count * recordSize) lies inside a file of `size` bytes, with
// no overflow on the way.
inline bool SectionFits(std::int64_t offset, std::int64_t count, std::int64_t recordSize, std::size_t size) {
    if (offset < 0 || count < 0 || recordSize <= 0) return false;
    const auto total = static_cast<std::int64_t>(size);
    if (offset > total) return false;
    return count <= (total - offset) / recordSize;
}

}  // namespace tv::formats
