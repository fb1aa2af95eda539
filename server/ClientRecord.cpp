#include "server/ClientRecord.h"

#include "lobby/LobbyProtocol.h"
#include "lobby/LobbyText.h"

namespace tv::server {

using namespace tv::lobby;

// Only registration, login and acknowledgement on the account service, and news and the games list
// on the game service, end with a return address. Every other pair answers false.
bool CarriesReturnAddress(std::int32_t service, std::int16_t code) {
    if (service == kAccountService)
        return code == account::kAck || code == account::kRegister || code == account::kLogin;
    if (service == kGameService) return code == game::kNews || code == game::kGamesList;
    return false;
}

std::optional<ClientRecord> ParseClientRecord(std::string_view d) {
    if (d.size() < 4 || !d.starts_with("*/") || !d.ends_with("*/")) return std::nullopt;
    d = d.substr(2, d.size() - 4);
    std::size_t serviceEnd = d.find(">/");
    if (serviceEnd == std::string_view::npos) return std::nullopt;
    std::size_t codeEnd = d.find(":/", serviceEnd + 2);
    if (codeEnd == std::string_view::npos) return std::nullopt;
    auto service = ParseInt32(d.substr(0, serviceEnd));
    auto code = ParseInt16(d.substr(serviceEnd + 2, codeEnd - serviceEnd - 2));
    if (!service || !code) return std::nullopt;

    ClientRecord r;
    r.service = *service;
    r.code = *code;
    std::string_view rest = d.substr(codeEnd + 2);
    if (CarriesReturnAddress(r.service, r.code)) {
        // Read from the end: >/id<>address>/port. The escaped fields before it
        // cannot hold ">/", so the last three marks are the address's own.
        std::size_t portMark = rest.rfind(">/");
        if (portMark == std::string_view::npos) return std::nullopt;
        std::size_t addressMark = rest.rfind("<>", portMark);
        if (addressMark == std::string_view::npos) return std::nullopt;
        std::size_t idMark = rest.rfind(">/", addressMark);
        if (idMark == std::string_view::npos) return std::nullopt;
        auto port = ParseInt32(rest.substr(portMark + 2));
        auto id = ParseInt32(rest.substr(idMark + 2, addressMark - idMark - 2));
        if (!port || !id) return std::nullopt;
        r.hasReturnAddress = true;
        r.clientId = *id;
        r.localPort = *port;
        r.localAddress = rest.substr(addressMark + 2, portMark - addressMark - 2);
        rest = rest.substr(0, idMark);
    }
    r.fields = SplitOn(rest, ":/");
    return r;
}

}  // namespace tv::server
