#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tv::server {

// One record as a client frames it: */service>/code:/payload[>/id<>address>/port]*/
struct ClientRecord {
    std::int32_t service = 0;
    std::int16_t code = 0;
    std::vector<std::string_view> fields;  // the payload split on ":/"
    bool hasReturnAddress = false;
    std::int32_t clientId = 0;
    std::string_view localAddress;
    std::int32_t localPort = 0;
};

// Whether a record of this kind carries the return address.
bool CarriesReturnAddress(std::int32_t service, std::int16_t code);

// Nothing when the datagram is not one well-formed record.
std::optional<ClientRecord> ParseClientRecord(std::string_view datagram);

}  // namespace tv::server
