#pragma once
#include <string>
#include <vector>

#include "QuestCheckContext.h"

namespace tv::check {

class AssetChecker;

// Checks a quest the way the game reads it: the quest file, its items.dat when the quest
// brings its own (the main quest always does), classes.cls, and every node reachable from
// the start node through triggers and enemies' deaths, each read with the game's readers
// and each reference followed. Level files of the lvl folder that nothing reaches are
// problems too. Folders are the quest file's folder's own, as for a custom quest. Besides
// what the readers refuse, it reports what would freeze or break the game: a start node
// that is no level or scroll, empty trigger targets, rings of cut scripts that hand over
// without a wait, item sounds that are no plain file names, files that lead out of the
// quest through links or are no regular files, and pictures the engine would refuse.
// Item templates are read too.
std::vector<QuestProblem> CheckQuest(const std::string& questPath, AssetChecker& assets);

}  // namespace tv::check
