/*
 * Converts text between the lobby's single-byte Windows-1252 wire form and UTF-8. The 32-entry
 * table covers only bytes 0x80 to 0x9F; every other byte stands for the code point of the same
 * value. Incoming bytes are widened one at a time and written with AppendUtf8. Outgoing text is
 * decoded by NextCodePoint, and any code point the wire cannot carry becomes one "?".
 */
#include "lobby/WireText.h"

#include <cstdint>

namespace tv::lobby {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page defines nothing.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr char32_t kReplacement = 0xFFFD;

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The next code point of well-formed UTF-8 at text[pos], or nothing (pos
// then moves past one byte).
bool NextCodePoint(std::string_view text, std::size_t& pos, char32_t& out) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::uint8_t b = byte(pos);
    // extra is the number of continuation bytes the lead byte announces; a stray continuation byte
    // or a lead above 0xF7 gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // The whole sequence must fit in the view: a lead announcing two more bytes at pos = size - 2
    // would run past the end, so only that lead byte is skipped.
    if (extra < 0 || pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return false;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int i = 1; i <= extra; ++i) {
        std::uint8_t next = byte(pos + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // The smallest value each length may encode: 0xC0 0x80 decodes to 0, which is below 0x80, so
    // it is refused as overlong. Surrogates and values above 0x10FFFF are refused too, after pos
    // has already moved past the whole sequence.
    constexpr char32_t kShortest[4] = {0, 0x80, 0x800, 0x10000};
    pos += static_cast<std::size_t>(extra) + 1;
    if (c < kShortest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out = c;
    return true;
}

}  // namespace

// Picks the length from the value, e.g. 0x4E2D is below 0x10000 and becomes E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string WireToUtf8(std::string_view wire) {
    std::string out;
    out.reserve(wire.size());
    for (char ch : wire) {
        auto b = static_cast<std::uint8_t>(ch);
        char32_t c = b;
        // Bytes 0xA0 to 0xFF need no table because their code point equals the byte: 0xE9 becomes
        // U+00E9, written as 0xC3 0xA9.
        if (b >= 0x80 && b < 0xA0) c = kHighControls[b - 0x80];
        // Every input byte yields exactly one character, a table hole included.
        if (c == 0 || IsControl(c)) c = kReplacement;
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToWire(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        // A bad lead or continuation byte skips one byte for each "?", while an overlong or
        // surrogate sequence is skipped whole for a single "?".
        if (!NextCodePoint(utf8, pos, c) || IsControl(c)) {
            out += '?';
            continue;
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        // A reverse search of the table; a code point that no entry holds keeps the "?". A zero
        // entry can never match, because 0 was already caught as a control.
        for (int i = 0; i < 32; ++i)
            if (kHighControls[i] == c) mapped = static_cast<char>(0x80 + i);
        out += mapped;
    }
    return out;
}

}  // namespace tv::lobby
