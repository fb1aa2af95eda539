#pragma once
#include "start/Settings.h"

namespace tv {

// Points every data folder at the game folder's own sub-folders and derives the video
// folder from the media root: the root followed by "video/", glued on as it stands
// (a root without a trailing separator glues "video/" to its last folder name). A root
// that is not an absolute path lies inside the game folder; "" is the game folder.
void SetDataFolders(Settings& settings);

// True when `questPath` is the game folder's own main quest: the same file, whatever the
// letter case or the way the path reaches it. Another quest may be called "main.qst" too.
bool IsMainQuestFile(const std::string& questPath, const std::string& dataFolder);

}  // namespace tv
