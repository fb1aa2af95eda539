#pragma once
#include "MapGrid.h"
#include "SceneFile.h"

namespace tv::levels {

// Faces of a level's cells: the top of every cell (floors, and the tops of wall blocks),
// ceilings and roofs, and the vertical faces where a neighbour rises above a cell's floor
// or hangs below its ceiling. Every face looks into the space it bounds, so it is drawn
// and solid from there. Neighbouring faces of the same height and surface are merged,
// at most `kMaxMerge` cells across, so point lights still show on them.
constexpr int kMaxMerge = 8;

void BuildGeometry(const MapGrid& grid, SceneFile& scene);

}  // namespace tv::levels
