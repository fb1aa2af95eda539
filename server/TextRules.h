#pragma once
#include <string>
#include <string_view>

namespace tv::server {

std::string LowerCase(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool HasControlCharacters(std::string_view s);
// NUL, CR and LF replaced by blanks: relayed text stays one line on every client.
std::string WithoutLineBreaks(std::string s);
// A name of 1 to maxBytes printable characters.
bool IsValidName(std::string_view s, std::size_t maxBytes);
// -1, 0 or 1 as dotted version a is older, equal or newer than b; text that is
// not a version counts as older than any.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace tv::server
