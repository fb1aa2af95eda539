#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace tv::check {

// thornvale-check's command line: `--model FILE.md2` and `--map FILE.bsp` (as many as
// given, in order) print one "file: message" line per problem. Returns the exit status:
// 0 when every file is sound, 1 when one has a problem, 2 for a command it cannot run.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tv::check
