#pragma once
#include <string>

#include "start/Settings.h"

namespace tv {

// A short hash of a quest's own files: the quest file and the files of its level, dialog,
// shop, scroll, cut-script and template folders, names and contents. Two partners whose
// quests share a file name but not these files are told apart by it. Only small text
// files are read (each within the readers' limits), so it is quick enough for a loader.
std::string QuestFingerprint(const Settings& settings, const std::string& questFile);

}  // namespace tv
