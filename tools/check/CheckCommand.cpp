/*
 * Reads thornvale-check's arguments from left to right. Each --model or --map file goes to one
 * shared AssetChecker, and its problems are printed as they come. Help stops at once with 0. A
 * missing file name, a quest file or an unknown argument stops with 2, even after earlier files
 * were checked. The status becomes 1 at the first problem printed and stays 1.
 */
#include "CheckCommand.h"

#include <functional>
#include <map>

#include "AssetCheck.h"
#include "common/StandardOptions.h"

namespace tv::check {

namespace {

constexpr const char* kUsage =
    "usage: thornvale-check [--model FILE.md2] [--map FILE.bsp] ...\n"
    "       thornvale-check QUESTFILE.qst\n"
    "Checks files of a quest the way the game loads them and prints each problem as\n"
    "\"file: message\". Exits 0 when all is well, 1 when a file has a problem.\n"
    "  --model FILE   an MD2 model, as levels and cutscenes place it\n"
    "  --map FILE     a Quake 3 map; its pictures are looked for in the map's folder\n"
    "  --version      the version\n"
    "  --help         this text\n";

// The size test comes first, so s.size() - end.size() cannot wrap around.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    // One checker, and so one engine device, serves every file on the line.
    AssetChecker checker;
    // Each option that takes a file, and what checks it.
    const std::map<std::string, std::function<std::vector<CheckProblem>(const std::string&)>> fileOptions = {
        {"--model", [&](const std::string& file) { return checker.model(file); }},
        {"--map", [&](const std::string& file) { return checker.map(file); }},
    };
    int status = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        // For {"--map", "a.bsp", "--model", "b.md2"}, i goes 0 to 1 inside the call, then 2 to 3,
        // so a file name is never taken as an option.
        if (auto option = fileOptions.find(arg); option != fileOptions.end()) {
            if (i + 1 >= args.size()) {
                err << "thornvale-check: " << arg << " needs a file\n" << kUsage;
                return 2;
            }
            for (const CheckProblem& p : option->second(args[++i])) {
                out << p.file << ": " << p.message << "\n";
                status = 1;
            }
        } else if (EndsWith(arg, ".qst")) {
            err << "thornvale-check: quest checking is not available in this build\n";
            return 2;
        } else {
            return RefuseOption("thornvale-check", arg, err);
        }
    }
    return status;
}

}  // namespace tv::check
