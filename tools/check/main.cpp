// thornvale-check: checks a quest's files the way the game loads them.
#include <iostream>
#include <string>
#include <vector>

#include "CheckCommand.h"
#include "common/InstallLayout.h"
#include "common/Paths.h"
#include "common/StandardOptions.h"
#include "QuestCheckCommand.h"

// With exactly `--version`, prints the version line and returns 0 through the comma expression.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") return std::cout << tv::VersionLine("thornvale-check"), 0;
    // Quest checks get the game data folder found from this program's own path.
    if (tv::check::IsQuestCheckCommand(args))
        return tv::check::RunQuestCheckCommand(args, tv::GameDataFolder(tv::ProgramFolder(argv[0])), std::cout);
    const int status = tv::check::RunCheckCommand(args, std::cout, std::cerr);
    // After the general command answers help, the quest check's usage is added to the same output.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) std::cout << tv::check::QUEST_CHECK_USAGE;
    return status;
}
