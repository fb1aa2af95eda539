#pragma once
#include <string>
#include <vector>

#include "character/CharacterState.h"
#include "common/SeqReader.h"
#include "quest/LevelData.h"

namespace tv {

// Everything a saved game (".tvs") holds: the character record (the globals and records
// 1 to 200; the slot ranges come from the quest file instead), the player's position and
// heading, and the enemy table of the level in play.
struct SavedGame {
    CharacterState character;
    Single x = 0, y = 0, z = 0, heading = 0;
    std::vector<EnemyRecord> enemies;
};

constexpr const char* SAVE_EXTENSION = ".tvs";

// The file's text: the 16 header values, "STARTENEMY", "ENEMY" and 49 values per enemy in
// table order, "ENDENEMY", then records 1 to 200 of eleven values each.
std::string FormatSavedGame(const SavedGame& save);

// Replaces the file at `path` through a temporary file and a rename; false (and any old
// file untouched) when it cannot be written.
bool WriteSavedGameFile(const std::string& path, const SavedGame& save);

// Reads a whole saved game. Throws DataError naming the file, the line and what was
// expected when the file is missing, ends early or holds a wrong value (a file name that
// leaves its folder, a resume node that is not a level, a drop that is no item record).
SavedGame ReadSavedGame(SeqReader& in);
SavedGame ReadSavedGameFile(const std::string& path);

}  // namespace tv
