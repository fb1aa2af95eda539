#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lobby/BackgroundJob.h"
#include "platform/udp/UdpSocket.h"

namespace tv::lobby {

// Looks a server name up on a thread of its own, so a slow or silent name server never
// holds a frame; the owner polls for the answer. A dotted address needs no name server
// and is answered at once.
class BackgroundResolver {
public:
    using Resolve = std::function<std::optional<UdpAddress>(const std::string&, std::uint16_t)>;

    // Starts a look-up, forgetting any earlier one still under way.
    void start(Resolve resolve, const std::string& host, std::uint16_t port);
    // Forgets the look-up under way: its answer, when it comes, goes nowhere.
    void cancel() { job_.cancel(); }
    bool busy() const { return job_.busy(); }
    // True once the answer is in; `result` is then the address (nothing when the name is
    // unknown) and the resolver is free again.
    bool poll(std::optional<UdpAddress>& result) { return job_.poll(result); }

private:
    BackgroundJob<std::optional<UdpAddress>> job_;
};

// Whether `host` is a dotted IPv4 address ("10.0.0.5"), which needs no look-up.
bool IsDottedAddress(const std::string& host);

}  // namespace tv::lobby
