#include "quest/QuestNames.h"

#include <cctype>

#include "common/SeqReader.h"

namespace tv {

bool StaysInFolder(std::string_view name) {
    if (name.empty()) return true;
    if (name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ReadFileName(SeqReader& in, std::string_view what) {
    std::string name = in.readString(what);
    if (!StaysInFolder(name))
        in.fail(std::string(what) + " \"" + name + "\" must be a file name inside its folder (no \"..\", no absolute path)");
    return name;
}

std::string_view NodeKind(std::string_view node) {
    return node.size() < 3 ? std::string_view{} : node.substr(node.size() - 3);
}

bool IsQuestNodeName(std::string_view node) {
    const std::string_view kind = NodeKind(node);
    return kind == "lvl" || kind == "dlg" || kind == "shp" || kind == "scr" || kind == "cut";
}

}  // namespace tv
