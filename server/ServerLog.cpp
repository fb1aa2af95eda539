#include "server/ServerLog.h"

#include <ctime>

namespace tv::server {

void ServerLog::event(const std::string& line) {
    if (out_ == nullptr) return;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    *out_ << stamp << ' ' << line << '\n' << std::flush;
}

}  // namespace tv::server
