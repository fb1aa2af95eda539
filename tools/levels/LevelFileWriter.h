#pragma once
#include "quest/LevelData.h"

namespace tv {
class SeqWriter;
}

namespace tv::levels {

// Writes a level file: the 22 header values, then the states, enemies, action triggers
// and location triggers, each section with its title line, a separator line before each
// record, and its end word.
void WriteLevel(const LevelData& level, SeqWriter& out);

}  // namespace tv::levels
