/*
 * Helpers for reading generated files back into one byte string and taking unsigned little-endian
 * fields from it at a byte offset. The caller must keep the offset plus the field width inside the
 * string.
 */
#pragma once
// Reading generated files back: whole files and little-endian header fields.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, which callers report as missing or
    // too short.
    return {std::istreambuf_iterator<char>(in), {}};
}

inline uint32_t u32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
}

inline uint16_t u16(const std::string& s, size_t at) { return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8); }
