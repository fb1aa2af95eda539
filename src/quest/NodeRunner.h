#pragma once
#include <string>

#include "common/SeqTypes.h"

namespace tv {

// The single entry of the quest runner, as the parts that finish a node see it: level
// triggers, dying enemies, dialog choices, the end of a scroll or a cutscene, new and
// loaded games.
class NodeRunner {
public:
    virtual ~NodeRunner() = default;
    virtual void RunQuestNode(const std::string& node, Single x, Single y, Single z, Single heading) = 0;
};

}  // namespace tv
