#pragma once
#include "cutscene/CutsceneContext.h"

namespace tv {

// `ApplyEnemyProps` of ENEMYSETPROPS: brings enemy n (back) into the level at its start,
// removes it, swaps its model in place keeping its position and angles, and makes it
// hostile or peaceful. Its other fields (hp, dying, drops) are not touched. A command
// naming an enemy the level does not have, or a model name that is neither "" nor at least
// four characters long inside the 3d folder, is skipped.
void ApplyEnemyProps(CutsceneContext& ctx, const CutEnemySetProps& props);

}  // namespace tv
