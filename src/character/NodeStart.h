#pragma once
#include <string>

#include "common/SeqTypes.h"

namespace tv {

// Where play goes next: a quest node and the player's start position and heading in it,
// the arguments of RunQuestNode.
struct NodeStart {
    std::string node;
    Single x = 0, y = 0, z = 0, heading = 0;
};

}  // namespace tv
