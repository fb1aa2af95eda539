#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GameCommandLine.h"
#include "common/InstallLayout.h"
#include "common/Paths.h"
#include "common/StandardOptions.h"

namespace {

std::string AbsoluteFolder(const std::string& path) {
    return (std::filesystem::absolute(path).lexically_normal() / "").string();
}

}  // namespace

// No setlocale here on purpose: Irrlicht's X11 device reads the bytes of each key press as
// one wide character, right only for the Latin-1 bytes X gives in the "C" locale; a UTF-8
// locale would turn "ü" into garbage.
int main(int argc, char** argv) {
    using Action = tv::GameCommandLine::Action;
    tv::GameCommandLine line = tv::ParseGameCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    std::string wrong = line.action == Action::Fail ? line.error : "";
    if (line.action == Action::Play) wrong = tv::CheckGamePaths(line);
    if (!wrong.empty()) {
        std::cerr << "thornvale: " << wrong << " (try --help)\n";
        return 2;
    }
    if (line.action == Action::Help) std::cout << tv::GameUsage();
    if (line.action == Action::Version) std::cout << tv::VersionLine("thornvale");
    if (line.action != Action::Play) return 0;

    const std::string dataFolder =
        line.dataPath ? AbsoluteFolder(*line.dataPath) : tv::GameDataFolder(tv::ProgramFolder(argv[0]));
    if (!line.questFile.empty()) line.questFile = std::filesystem::absolute(line.questFile).lexically_normal().string();
    return tv::RunThornvale(dataFolder, line);
}
