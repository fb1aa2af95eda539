/*
 * Small byte-string text checks: ASCII lower-casing and comparison, control-byte detection, name
 * validation, line-break flattening and dotted-version ordering.
 */
#include "server/TextRules.h"

#include <cctype>

#include "lobby/LobbyText.h"

namespace tv::server {

std::string LowerCase(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char keeps bytes above 127 valid arguments to tolower.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return LowerCase(a) == LowerCase(b); }

bool HasControlCharacters(std::string_view s) {
    for (unsigned char c : s)
        if (c < 32 || c == 127) return true;
    return false;
}

bool IsValidName(std::string_view s, std::size_t maxBytes) {
    if (s.empty() || s.size() > maxBytes) return false;
    // Leading or trailing blanks are refused; blanks inside the name are allowed.
    if (s.front() == ' ' || s.back() == ' ') return false;
    return !HasControlCharacters(s);
}

std::string WithoutLineBreaks(std::string s) {
    for (char& c : s)
        if (c == '\0' || c == '\r' || c == '\n') c = ' ';
    return s;
}

int CompareVersions(std::string_view a, std::string_view b) {
    auto pa = tv::lobby::SplitOn(a, "."), pb = tv::lobby::SplitOn(b, ".");
    // Missing parts count as 0, so "1.4" equals "1.4.0"; a's part is tested first, so when both
    // are unparseable the result is -1.
    for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        auto va = i < pa.size() ? tv::lobby::ParseInt32(pa[i]) : std::optional<std::int32_t>(0);
        auto vb = i < pb.size() ? tv::lobby::ParseInt32(pb[i]) : std::optional<std::int32_t>(0);
        if (!va) return -1;
        if (!vb) return 1;
        if (*va != *vb) return *va < *vb ? -1 : 1;
    }
    return 0;
}

}  // namespace tv::server
