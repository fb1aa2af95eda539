#pragma once
#include <string>

#include "quest/LevelData.h"

namespace tv {

class SeqReader;

// A saved game's level keeps the enemies the save restored: their records are then read
// and thrown away.
enum class EnemyReading { Keep, Discard };

// Reads a level file completely: the 22-value header, then the states, enemies, action
// triggers and location triggers, each section a title line, records each after a
// separator line, and its end word. Throws DataError naming the file and the line when the
// file is missing, ends early, holds a value of the wrong type, names a file outside its
// folder, or names an enemy or item record that does not exist. The scene is not read.
LevelData ReadLevelFile(const std::string& path, EnemyReading enemies);
LevelData ReadLevel(SeqReader& in, EnemyReading enemies);

// The level file and the scene file it names in `modelFolder`, both read before anything
// is changed.
LevelData ReadLevelNode(const std::string& levelPath, const std::string& modelFolder, EnemyReading enemies);

}  // namespace tv
