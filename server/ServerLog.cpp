#include "server/ServerLog.h"

#include <ctime>

namespace tv::server {

std::string EscapeControls(std::string_view text) {
    // One event, one line: whatever a client managed to put in a field, a
    // line break in it must not start a line of its own.
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c >= 32 && c != 127 && c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

void ServerLog::event(const std::string& line) {
    if (out_ == nullptr) return;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    *out_ << stamp << ' ' << EscapeControls(line) << '\n' << std::flush;
}

}  // namespace tv::server
