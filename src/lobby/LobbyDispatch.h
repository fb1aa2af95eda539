#pragma once
#include <string_view>
#include <vector>

#include "lobby/LobbyHandler.h"

namespace tv::lobby {

// Longer text arguments are cut to this many bytes before a handler sees them.
// Handlers get text in UTF-8 with control characters replaced (WireText.h).
inline constexpr std::size_t kMaxTextArgument = 1024;

// Acts on one server record, already split on ":/" (field 2 the command,
// fields 3 onward its arguments, the last field the client id). A record with
// too few fields for its command, or a number field that is not a number, is
// dropped. Returns whether a handler was called.
bool DispatchLobbyCommand(const std::vector<std::string_view>& fields, LobbyHandler& handler);

}  // namespace tv::lobby
