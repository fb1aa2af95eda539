#pragma once
#include <ostream>
#include <string>

namespace tv::server {

// One line per event, stamped with the wall-clock time. Never given passwords.
class ServerLog {
public:
    explicit ServerLog(std::ostream* out) : out_(out) {}
    void event(const std::string& line);

private:
    std::ostream* out_;  // null: quiet (benchmarks, fuzzing)
};

}  // namespace tv::server
