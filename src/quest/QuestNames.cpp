/*
 * Classifies quest node names by their last three letters, compared case-sensitively.
 */
#include "quest/QuestNames.h"

namespace tv {

std::string_view NodeKind(std::string_view node) {
    // "town.lvl" gives "lvl"; "ab" gives "".
    return node.size() < 3 ? std::string_view{} : node.substr(node.size() - 3);
}

bool IsQuestNodeName(std::string_view node) {
    const std::string_view kind = NodeKind(node);
    return kind == "lvl" || kind == "dlg" || kind == "shp" || kind == "scr" || kind == "cut";
}

}  // namespace tv
