#pragma once
#include <string>
#include <string_view>

namespace tv::lobby {

// Lobby text travels as Windows-1252; the game keeps text in UTF-8. These
// convert at the wire in both directions.

// Received text to UTF-8. Bytes that Windows-1252 leaves undefined and every
// control character (below 32, and 127) become U+FFFD, so nothing received
// can break a line or hide a NUL.
std::string WireToUtf8(std::string_view wire);

// Text to send, from UTF-8. A character that Windows-1252 cannot hold, an
// ill-formed UTF-8 sequence and a control character each become one "?".
std::string Utf8ToWire(std::string_view utf8);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace tv::lobby
