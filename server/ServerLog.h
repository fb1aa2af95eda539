#pragma once
#include <ostream>
#include <string>
#include <string_view>

namespace tv::server {

// Control characters and backslashes written as \xNN.
std::string EscapeControls(std::string_view text);

// One line per event, stamped with the wall-clock time. Never given passwords; control
// characters in a line are escaped, so a field cannot forge a line.
class ServerLog {
public:
    explicit ServerLog(std::ostream* out) : out_(out) {}
    void event(const std::string& line);

private:
    std::ostream* out_;  // null: quiet (benchmarks, fuzzing)
};

}  // namespace tv::server
