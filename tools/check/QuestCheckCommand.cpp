/*
 * Decides whether a command line asks for the quest check, and runs it. One AssetChecker serves
 * the whole quest, every problem is printed through FormatProblem, and warnings do not count
 * toward the exit status.
 */
#include "QuestCheckCommand.h"

#include <algorithm>
#include <cctype>

#include "AssetCheck.h"
#include "QuestCheck.h"
#include "common/Paths.h"

namespace tv::check {

const char* const QUEST_CHECK_USAGE =
    "Quest check (thornvale-check QUESTFILE.qst, or no argument for the game data folder's main.qst):\n"
    "reads the quest, its items.dat (when it brings its own), scr/classes.cls and every node\n"
    "its start node reaches through triggers, enemies' deaths and states, with the game's own\n"
    "readers, and prints as \"file:line: message\" each file that does not read, each name or\n"
    "number that leads nowhere, each file that is a link out of its folder or not a regular\n"
    "file, cut scripts that hand over to each other without a wait, and each level of lvl/\n"
    "that nothing reaches. At most 50 problems of one file are shown. Lines marked\n"
    "\"warning:\" (a wait the game cuts to ten minutes) do not fail the check.\n";

bool IsQuestCheckCommand(const std::vector<std::string>& args) {
    if (args.empty()) return true;
    // "A.QST" passes, as the last four letters are lowered to ".qst". Two arguments, or a name
    // under four letters such as "x.q", do not.
    if (args.size() != 1 || args[0].size() < 4) return false;
    std::string end = args[0].substr(args[0].size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".qst";
}

int RunQuestCheckCommand(const std::vector<std::string>& args, const std::string& gameFolder, std::ostream& out) {
    // With no argument, the main quest of the game data folder is checked.
    const std::string quest = args.empty() ? JoinPath(gameFolder, "main.qst") : args[0];
    AssetChecker assets;
    const std::vector<QuestProblem> problems = CheckQuest(quest, assets);
    for (const QuestProblem& p : problems) out << FormatProblem(p) << "\n";
    // Only a problem that is not a warning makes the status 1, so a run with warnings alone
    // returns 0.
    return std::any_of(problems.begin(), problems.end(), [](const QuestProblem& p) { return !p.warning; }) ? 1 : 0;
}

}  // namespace tv::check
