#pragma once
#include "character/ItemTable.h"
#include "common/SeqTypes.h"

namespace tv {

// A level, script or equipment condition: record `variable`'s value equals (test 1),
// exceeds (test 2) or is below (any other test) `value`. A variable outside the table
// never holds.
bool vartest(const ItemTable& table, Integer variable, Integer test, Integer value);

}  // namespace tv
