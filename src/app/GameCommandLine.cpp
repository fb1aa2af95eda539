/*
 * Turns the game's argument list into one GameCommandLine and supplies the --help text.
 * ParseGameCommandLine reads the arguments once: it splits off a value, applies the option, and
 * stops at the first bad argument with a Fail result holding a one-line error. Rules that join two
 * options are checked only after the loop, so the order of the options does not matter for them.
 * CheckGamePaths runs separately on a parsed line and looks at the disk; ParseGameCommandLine
 * never touches the disk.
 */
#include "app/GameCommandLine.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace tv {

namespace {

// Compares the tail of `s` with `end`, folding only ASCII capitals of `s` to lower case; `end` is
// not folded, so it must be given in lower case. For example "Q.QST" against ".qst": the tail
// ".QST" folds to ".qst", which is a match.
bool EndsWithIgnoringCase(const std::string& s, const std::string& end) {
    if (s.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = s[s.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i]) return false;
    }
    return true;
}

// Every other field of the failed result keeps its default.
GameCommandLine Fail(std::string error) {
    GameCommandLine failed;
    failed.action = GameCommandLine::Action::Fail;
    failed.error = std::move(error);
    return failed;
}

}  // namespace

GameCommandLine ParseGameCommandLine(const std::vector<std::string>& args) {
    GameCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only an argument that starts with "--" is split, at its first '='. "--scale=2" becomes
        // name "--scale" and value "2". The value may be empty ("--data-path=" gives ""), which
        // the option's own check catches.
        if (std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const bool takesValue = name == "--data-path" || name == "--scale" || name == "--quest" ||
                                name == "--record" || name == "--replay";
        // The next argument is taken as the value even when it starts with "--". So "--quest
        // --windowed" fails the .qst check, not the missing-value check.
        if (takesValue && !value) {
            if (i + 1 >= args.size()) return Fail(name + " needs a value");
            value = args[++i];
        }
        // A flag given a value with "=", such as "--headless=1", fails here.
        if (!takesValue && value) return Fail(name + " takes no value");

        // Help always wins. Version replaces only Play, so "--help --version" and "--version
        // --help" both end as Help. For repeated options, the last one wins.
        if (name == "--help" || name == "-h") {
            line.action = GameCommandLine::Action::Help;
        } else if (name == "--version") {
            if (line.action == GameCommandLine::Action::Play) line.action = GameCommandLine::Action::Version;
        } else if (name == "--windowed" || name == "--fullscreen") {
            line.fullScreen = name == "--fullscreen";
        } else if (name == "--data-path") {
            if (value->empty()) return Fail("--data-path needs a folder");
            line.dataPath = *value;
        } else if (name == "--scale") {
            int scale = 0;
            const char* end = value->data() + value->size();
            // from_chars takes no '+' and no leading spaces. The `at != end` test rejects trailing
            // text such as "2x", and the range test rejects values such as "0" or "9".
            auto [at, ec] = std::from_chars(value->data(), end, scale);
            if (ec != std::errc() || at != end || scale < 1 || scale > kMaxWindowScale)
                return Fail("--scale wants a whole number from 1 to " + std::to_string(kMaxWindowScale) + ", not \"" +
                            *value + "\"");
            line.scale = scale;
        } else if (name == "--quest") {
            // Only the suffix is checked here; CheckGamePaths checks whether the file exists.
            if (!EndsWithIgnoringCase(*value, ".qst")) return Fail("--quest wants a quest file (.qst), not \"" + *value + "\"");
            line.questFile = *value;
        } else if (name == "--record" || name == "--replay") {
            if (value->empty()) return Fail(name + " needs a file");
            (name == "--record" ? line.recordFile : line.replayFile) = *value;
        } else if (name == "--headless") {
            line.headless = true;
        } else {
            // The message quotes the argument as it was given, including any "=value".
            return Fail("unknown option \"" + args[i] + "\"");
        }
    }
    if (!line.recordFile.empty() && !line.replayFile.empty()) return Fail("--record and --replay go one at a time");
    if (line.headless && line.replayFile.empty()) return Fail("--headless needs --replay");
    return line;
}

// Checks the data folder, then the quest, then the replay journal, then the record folder, and
// returns only the first problem. The error_code overloads do not throw, so an unreadable path
// counts as missing.
std::string CheckGamePaths(const GameCommandLine& line) {
    std::error_code ec;
    if (line.dataPath && !std::filesystem::is_directory(*line.dataPath, ec))
        return "--data-path: no folder \"" + *line.dataPath + "\"";
    if (!line.questFile.empty() && !std::filesystem::is_regular_file(line.questFile, ec))
        return "--quest: no file \"" + line.questFile + "\"";
    if (!line.replayFile.empty() && !std::filesystem::is_regular_file(line.replayFile, ec))
        return "--replay: no file \"" + line.replayFile + "\"";
    if (!line.recordFile.empty()) {
        // A relative journal name is resolved against the current folder: "run.jnl" checks the
        // current folder. The journal file itself need not exist yet.
        const std::filesystem::path folder = std::filesystem::absolute(line.recordFile, ec).parent_path();
        if (!std::filesystem::is_directory(folder, ec)) return "--record: no folder \"" + folder.string() + "\"";
    }
    return "";
}

// Builds the 1-to-N range from kMaxWindowScale, so the help text stays in step with the parser's
// limit.
std::string GameUsage() {
    return "usage: thornvale [OPTION]...\n"
           "Starts Thornvale, a 3D action role-playing game.\n"
           "  --data-path DIR   read the game data from DIR instead of the installed folder\n"
           "  --quest FILE.qst  open a custom quest at the title, as its Custom Quest button does\n"
           "  --windowed        play in a window this time (rez.cfg is left as it is)\n"
           "  --fullscreen      play full screen at 640x480 this time\n"
           "  --scale N         make the window N times 640x480 (1 to " +
           std::to_string(kMaxWindowScale) +
           "); the default is the largest that fits\n"
           "  --record FILE     write every input, the random seed and each turn's time into\n"
           "                    the journal FILE\n"
           "  --replay FILE     play the journal FILE back (the same seed and times) and end\n"
           "                    at its end; exit status 1 when it leaves the recording\n"
           "  --headless        with --replay: no window, no pauses between turns\n"
           "  --version         print the version and exit\n"
           "  --help            print this text and exit\n"
           "Settings, saves and exported characters go to the data folder while it can be\n"
           "written, otherwise to $XDG_CONFIG_HOME/thornvale and $XDG_DATA_HOME/thornvale.\n";
}

}  // namespace tv
