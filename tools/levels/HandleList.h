#pragma once
#include <string>
#include <vector>

#include "LevelCompiler.h"

namespace tv::levels {

// The engine handles a compiled level's scene makes, as cut scripts name them: one line
// each, "node kind number what x y z". Textures, actors (props, then each enemy in enemy
// order, assuming all are present), lights and sprites count from 1; enemies too, for the
// -n actor numbers and ENEMYSETPROPS.
std::vector<std::string> HandleList(const CompiledLevel& level);

}  // namespace tv::levels
