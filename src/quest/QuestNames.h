#pragma once
#include <string>
#include <string_view>

#include "common/FolderNames.h"

namespace tv {

// The last three letters of a node name, which say what kind of node it is ("" when shorter).
std::string_view NodeKind(std::string_view node);

// True when the last three letters of `node` name a kind of node the quest runner starts.
bool IsQuestNodeName(std::string_view node);

}  // namespace tv
