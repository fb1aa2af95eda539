#pragma once
#include <iosfwd>
#include <optional>
#include <string>

namespace tv {

// The options every program of Thornvale answers alike: --help (or -h) prints `usage` and
// --version prints "PROGRAM VERSION", both to `out`, and the program then ends with 0.
// Returns that exit status when `arg` is one of them, nothing otherwise.
std::optional<int> AnswerStandardOption(const std::string& program, const std::string& arg, const std::string& usage,
                                        std::ostream& out);

// "PROGRAM VERSION" and a line end.
std::string VersionLine(const std::string& program);

// Says on one line that `arg` is not an option of `program`; returns the exit status 2.
int RefuseOption(const std::string& program, const std::string& arg, std::ostream& err);

}  // namespace tv
