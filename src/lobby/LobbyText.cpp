/*
 * Builds and reads the lobby's text records. EscapeLobbyText rewrites typed text so it cannot
 * contain the framing marks. FrameClientRecord wraps a payload, usually built by JoinFields, in
 * the record marks. SplitOn, the case-blind comparisons and the strict number parsers take
 * incoming text apart. All of it works on bytes, not characters.
 */
#include "lobby/LobbyText.h"

#include <cctype>
#include <limits>

namespace tv {

namespace {

// Builds a new string and resumes after each replacement, so text produced by `to` is never
// matched again: replacing | by ( in a||b gives a((b.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    text.swap(out);
}

}  // namespace

std::string EscapeLobbyText(std::string_view text) {
    // The order matters: each step works on the result of the one before.
    std::string s(text);
    ReplaceAll(s, "\"", "''");
    ReplaceAll(s, ":/", ":\\");
    ReplaceAll(s, "|", "(");
    ReplaceAll(s, "*/", "*\\");
    ReplaceAll(s, "[", "(");
    ReplaceAll(s, "]", ")");
    ReplaceAll(s, ">/", ">\\");
    return s;
}

namespace lobby {

std::string FrameClientRecord(std::int32_t service, std::int16_t code, std::string_view payload,
                              const ReturnAddress* returnAddress) {
    std::string r = "*/";
    r += std::to_string(service);
    r += ">/";
    r += std::to_string(code);
    r += ":/";
    r.append(payload);
    if (returnAddress != nullptr) {
        r += ">/";
        r += std::to_string(returnAddress->clientId);
        r += "<>";
        r += returnAddress->localAddress;
        r += ">/";
        r += std::to_string(returnAddress->localPort);
    }
    r += "*/";
    return r;
}

std::string JoinFields(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The separator goes only between fields: {a, b} gives a:/b, and an empty list gives an
        // empty string.
        if (i > 0) out += kFieldSeparator;
        out += fields[i];
    }
    return out;
}

std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = text.find(separator, pos);
        // Splitting a::b on : gives a, an empty piece, then b; text without the separator,
        // including empty text, gives one piece.
        if (hit == std::string_view::npos) {
            pieces.push_back(text.substr(pos));
            return pieces;
        }
        pieces.push_back(text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && EqualsIgnoringCase(text.substr(text.size() - end.size()), end);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    // Only one leading minus is taken. At most ten digits may follow, so the value fits the 64-bit
    // accumulator before the range check. "-", "+5" and "" give nothing; "007" gives 7.
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    // Ten digits can still pass 32 bits: 2147483648 is refused, while -2147483648 is accepted.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int16_t> ParseInt16(std::string_view text) {
    // Reuses the 32-bit parse, then narrows: 40000 gives nothing.
    auto v = ParseInt32(text);
    if (!v || *v < std::numeric_limits<std::int16_t>::min() || *v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

}  // namespace lobby
}  // namespace tv
