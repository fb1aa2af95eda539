#pragma once
#include <optional>
#include <string>
#include <vector>

#include "character/CharacterState.h"
#include "start/Settings.h"

namespace tv {

struct StartReport {
    // Set when the game cannot start (items.dat missing or malformed): names the file and place.
    std::optional<std::string> fatal;
    // Configuration files that were missing or malformed and replaced by defaults.
    std::vector<std::string> notices;
};

// The start-up sequence up to the backdrop window: reads options.cfg, rez.cfg,
// controls.cfg, items.dat and tvc.dat from the game data folder (which ends in "/"),
// fixes the data folders and sets the character globals to their start values.
StartReport StartProgram(Settings& settings, CharacterState& character, const std::string& dataFolder);

// Reads tvc.dat again and points the data folders back at the game folder's defaults
// (done at every reset of the game state).
void ResetDataFolders(Settings& settings, std::vector<std::string>& notices);

}  // namespace tv
