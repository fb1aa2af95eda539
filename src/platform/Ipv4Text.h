#pragma once
#include <arpa/inet.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tv {

// A dotted-quad IPv4 address ("192.168.1.20") in host byte order; nothing for any other
// text, host names included, so that no caller ever waits on a name look-up.
inline std::optional<std::uint32_t> ParseIpv4(const std::string& text) {
    in_addr address{};
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
    return ntohl(address.s_addr);
}

}  // namespace tv
