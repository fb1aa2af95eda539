// The session message reader: the input is one datagram from the partner. Whatever it
// accepts must be written back as the very same bytes (the layout has one spelling of
// each message), so the reader never takes more or other than the writer gives.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "multiplayer/SessionMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto message = tv::session_msg::Decode(bytes, &problem);
    if (message && tv::session_msg::Encode(*message) != bytes) std::abort();
    if (!message && problem.empty()) std::abort();
    return 0;
}
