// The game's command line: what each option sets, and the one-line refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameCommandLine.h"

namespace tv {
namespace {

using Action = GameCommandLine::Action;

TEST(GameCommandLine, WithoutArgumentsItPlays) {
    GameCommandLine line = ParseGameCommandLine({});
    EXPECT_EQ(line.action, Action::Play);
    EXPECT_FALSE(line.dataPath);
    EXPECT_FALSE(line.fullScreen);
    EXPECT_EQ(line.scale, 0);
    EXPECT_EQ(line.questFile, "");
}

// Options take their values both as a separate argument and after '=', in any order.
TEST(GameCommandLine, OptionsAndTheirValues) {
    GameCommandLine line = ParseGameCommandLine(
        {"--data-path", "/opt/tv", "--scale=3", "--fullscreen", "--windowed", "--quest", "q/Fen.QST"});
    EXPECT_EQ(line.action, Action::Play);
    EXPECT_EQ(line.dataPath, "/opt/tv");
    EXPECT_EQ(line.scale, 3);
    // Because --windowed comes after --fullscreen here, fullScreen ends false.
    EXPECT_EQ(line.fullScreen, false);  // the last of the two counts
    EXPECT_EQ(line.questFile, "q/Fen.QST");

    // Only the first '=' separates option from value, so "/a=b" survives whole.
    EXPECT_EQ(ParseGameCommandLine({"--data-path=/a=b"}).dataPath, "/a=b");
    EXPECT_EQ(ParseGameCommandLine({"--scale", "8"}).scale, 8);
    EXPECT_EQ(ParseGameCommandLine({"--version"}).action, Action::Version);
    // -h wins even after valid options that would otherwise mean Play.
    EXPECT_EQ(ParseGameCommandLine({"--scale", "2", "-h"}).action, Action::Help);
    // Help also overrides an earlier --version.
    EXPECT_EQ(ParseGameCommandLine({"--version", "--help"}).action, Action::Help);

    // --headless is accepted here because a replay is named alongside it.
    GameCommandLine replay = ParseGameCommandLine({"--headless", "--replay=run.tvj"});
    EXPECT_EQ(replay.replayFile, "run.tvj");
    EXPECT_TRUE(replay.headless);
    EXPECT_EQ(ParseGameCommandLine({"--record", "run.tvj"}).recordFile, "run.tvj");
}

// Covers a bare argument, missing or empty values, scale outside 1 to 8 or not a whole number, a
// wrong quest extension, values on flags that take none, headless without a replay, and record
// with replay together.
TEST(GameCommandLine, UnknownOptionsAndBadValuesFailWithOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"game.qst"},  // a quest is named with --quest
        {"--scale"},
        {"--scale", "0"},
        {"--scale", "9"},
        {"--scale", "2x"},
        {"--scale", "-1"},
        {"--scale="},
        {"--quest", "notes.txt"},
        {"--quest"},
        {"--data-path="},
        {"--windowed=yes"},
        {"--help=1"},
        {"--record"},
        {"--replay="},
        {"--headless"},  // only a replay runs without a window
        {"--record", "a.tvj", "--replay", "b.tvj"},
    };
    for (const auto& args : cases) {
        GameCommandLine line = ParseGameCommandLine(args);
        // args[0] in the failure message tells which case broke.
        EXPECT_EQ(line.action, Action::Fail) << args[0];
        EXPECT_FALSE(line.error.empty()) << args[0];
        // An error must fit on one line.
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    }
    EXPECT_EQ(ParseGameCommandLine({"--bogus"}).error, "unknown option \"--bogus\"");
}

// CheckGamePaths returns "" when every named path is usable, else a message naming the offending
// option; it checks the file system, so it runs on real files in a temp folder.
TEST(GameCommandLine, NamedFoldersAndFilesMustExist) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "tv_command_line_paths";
    fs::create_directories(dir);
    std::ofstream(dir / "a.qst") << "x";
    GameCommandLine line;
    line.dataPath = dir.string();
    line.questFile = (dir / "a.qst").string();
    EXPECT_EQ(CheckGamePaths(line), "");

    GameCommandLine noFolder = line;
    // A file given where a folder is wanted counts as a missing folder.
    noFolder.dataPath = (dir / "a.qst").string();
    EXPECT_NE(CheckGamePaths(noFolder).find("--data-path"), std::string::npos);
    GameCommandLine noQuest = line;
    noQuest.questFile = (dir / "b.qst").string();
    EXPECT_NE(CheckGamePaths(noQuest).find("--quest"), std::string::npos);
    GameCommandLine noJournal = line;
    noJournal.replayFile = (dir / "run.tvj").string();
    EXPECT_NE(CheckGamePaths(noJournal).find("--replay"), std::string::npos);
    GameCommandLine recordNowhere = line;
    // A record file may not exist yet, but its parent folder must, as the next check passing
    // shows.
    recordNowhere.recordFile = (dir / "none" / "run.tvj").string();
    EXPECT_NE(CheckGamePaths(recordNowhere).find("--record"), std::string::npos);
    recordNowhere.recordFile = (dir / "run.tvj").string();
    EXPECT_EQ(CheckGamePaths(recordNowhere), "");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tv
