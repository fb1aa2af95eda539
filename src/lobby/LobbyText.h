#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Makes user-typed text safe for the record framing: quotes become two
// apostrophes and every separator loses its slash. There is no way back.
std::string EscapeLobbyText(std::string_view text);

namespace lobby {

inline constexpr std::string_view kRecordMark = "*/";
inline constexpr std::string_view kFieldSeparator = ":/";

// What a record sent with the return address tells the server about the client.
struct ReturnAddress {
    std::int32_t clientId = 0;
    std::string localAddress;  // already escaped
    std::uint16_t localPort = 0;
};

// One client record: */service>/code:/payload[>/id<>address>/port]*/
std::string FrameClientRecord(std::int32_t service, std::int16_t code, std::string_view payload,
                              const ReturnAddress* returnAddress);

// Fields joined with ":/" (one field has no separator).
std::string JoinFields(const std::vector<std::string>& fields);

// Splits on a separator; keeps empty pieces.
std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separator);

// ASCII letters compared without regard to case ("Guests", "GUESTS").
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Whether text ends with end, ignoring the case of ASCII letters.
bool EndsWithIgnoringCase(std::string_view text, std::string_view end);

// Strict decimal numbers as they travel: an optional "-", then digits, within range.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int16_t> ParseInt16(std::string_view text);

}  // namespace lobby
}  // namespace tv
