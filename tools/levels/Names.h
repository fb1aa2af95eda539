#pragma once
#include <string>

#include "TiledMap.h"

namespace tv::levels {

// A file name property (model, texture, sound, node): a plain name in its folder, never a
// path that could climb out of it. "" is returned as it is.
std::string FileName(const Properties& p, const std::string& name, const std::string& fallback = "");

// The three Integers of a condition written "131 = 1", "131 > 0" or "131 < 5": the
// variable (an item table record, 0 to 200), the test (1 equals, 2 greater, 3 less) and
// the value. A missing property holds always: record 0 stays 0.
struct Condition {
    int variable = 0, test = 1, value = 0;
};
Condition ConditionOf(const Properties& p, const std::string& name);

}  // namespace tv::levels
