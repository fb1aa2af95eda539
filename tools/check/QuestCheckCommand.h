#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace tv::check {

// What the quest check adds to thornvale-check's help.
extern const char* const QUEST_CHECK_USAGE;

// A command line for the quest check: no argument (the game data folder's main quest), or
// one quest file (".qst", any letter case).
bool IsQuestCheckCommand(const std::vector<std::string>& args);

// Checks the quest that `args` names, or "main.qst" in `gameFolder` when it names none,
// and prints one "file:line: message" line per problem. Returns 1 when there was a
// problem, 0 otherwise.
int RunQuestCheckCommand(const std::vector<std::string>& args, const std::string& gameFolder, std::ostream& out);

}  // namespace tv::check
