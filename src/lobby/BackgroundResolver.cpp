/*
 * Starts look-ups on a background job, but answers at once when there is no resolver or the host
 * is a dotted address.
 */
#include "lobby/BackgroundResolver.h"

#include <arpa/inet.h>

namespace tv::lobby {

void BackgroundResolver::start(Resolve resolve, const std::string& host, std::uint16_t port) {
    // With no resolver, the next poll reports nothing as the address.
    if (!resolve) return job_.finish(std::nullopt);
    if (IsDottedAddress(host)) return job_.finish(resolve(host, port));
    job_.start([resolve = std::move(resolve), host, port] { return resolve(host, port); });
}

bool IsDottedAddress(const std::string& host) {
    in_addr address{};
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1;
}

}  // namespace tv::lobby
