#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tv {

// What `thornvale` was asked to do on its command line. Without arguments it plays.
struct GameCommandLine {
    enum class Action { Play, Help, Version, Fail };
    Action action = Action::Play;
    std::string error;                 // Fail: one line saying what is wrong
    std::optional<std::string> dataPath;  // the game data folder instead of the installed one
    std::optional<bool> fullScreen;    // overrides rez.cfg for this run
    int scale = 0;                     // window size in canvas sizes; 0: the largest that fits
    std::string questFile;             // a custom quest to open at the title
    std::string recordFile;            // a journal to write the session into
    std::string replayFile;            // a journal to play back instead of the player
    bool headless = false;             // replay on the null driver, as fast as it goes
};

inline constexpr int kMaxWindowScale = 8;

// Reads the arguments after the program name. Options take their value as the next
// argument or after "=" (--scale=2).
GameCommandLine ParseGameCommandLine(const std::vector<std::string>& args);

// Checks what the command line names on disk: the data folder is a folder, the quest and
// the journal to replay files, the journal to record goes into a folder. Returns "" or one line saying what is wrong.
std::string CheckGamePaths(const GameCommandLine& line);

// The --help text.
std::string GameUsage();

}  // namespace tv
