/*
 * Answers the options that all the programs share and reports unknown ones, writing to the stream
 * it is given.
 */
#include "common/StandardOptions.h"

#include <ostream>

namespace tv {

// The version text comes from THORNVALE_VERSION, which is fixed when the program is built.
std::string VersionLine(const std::string& program) { return program + ' ' + THORNVALE_VERSION + '\n'; }

std::optional<int> AnswerStandardOption(const std::string& program, const std::string& arg, const std::string& usage,
                                        std::ostream& out) {
    if (arg == "--help" || arg == "-h") {
        out << usage;
        return 0;
    }
    if (arg == "--version") {
        out << VersionLine(program);
        return 0;
    }
    return std::nullopt;
}

int RefuseOption(const std::string& program, const std::string& arg, std::ostream& err) {
    err << program << ": unknown option \"" << arg << "\" (try --help)\n";
    return 2;
}

}  // namespace tv
