#include "QuestCheckContext.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "AssetCheck.h"
#include "character/ItemTable.h"
#include "common/DataError.h"
#include "common/Paths.h"
#include "level/SceneBuilder.h"
#include "quest/QuestNames.h"

namespace tv::check {

namespace fs = std::filesystem;

namespace {

// The folder of each kind of node, as the quest runner reads it.
struct NodeFolder {
    std::string_view kind;
    std::string DataFolders::*folder;
};
constexpr NodeFolder kNodeFolders[] = {
    {"lvl", &DataFolders::levelFolder}, {"dlg", &DataFolders::dialogFolder}, {"shp", &DataFolders::shopFolder},
    {"scr", &DataFolders::scriptFolder}, {"cut", &DataFolders::cutFolder},
};

std::string Quoted(std::string_view what, std::string_view name) {
    return std::string(what) + " \"" + std::string(name) + "\"";
}

}  // namespace

std::string FormatProblem(const QuestProblem& p) {
    return p.line > 0 ? p.file + ":" + std::to_string(p.line) + ": " + p.message : p.file + ": " + p.message;
}

std::string SameFileKey(const std::string& path) {
    std::string key = fs::path(path).lexically_normal().string();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

QuestCheckContext::QuestCheckContext(const DataFolders& folders, AssetChecker& assets)
    : folders_(folders), assets_(assets) {}

void QuestCheckContext::report(const Place& place, std::string message) {
    problems_.push_back({place.file, place.line, std::move(message)});
}

void QuestCheckContext::report(const DataError& error) {
    problems_.push_back({error.file(), error.line(), error.problem()});
}

std::string QuestCheckContext::needFile(const Place& place, std::string_view what, const std::string& folder,
                                        const std::string& name) {
    if (name.empty()) return "";
    if (!StaysInFolder(name)) {
        report(place, Quoted(what, name) + " climbs out of its folder; the game skips it");
        return "";
    }
    const std::string wanted = JoinPath(folder, name);
    const std::string found = ResolvePath(wanted);
    std::error_code ec;
    if (fs::is_regular_file(found, ec)) return found;
    report(place, Quoted(what, name) + " is missing (looked for " + wanted + ")");
    return "";
}

void QuestCheckContext::needSound(const Place& place, std::string_view what, const std::string& name) {
    needFile(place, what, folders_.soundFolder, name);
}

void QuestCheckContext::needModel(const Place& place, std::string_view what, const std::string& name,
                                  bool skinned) {
    if (name.empty()) return report(place, std::string(what) + " names no file");
    const std::string found = needFile(place, what, folders_.modelFolder, name);
    if (skinned) needFile(place, std::string(what) + "'s skin", folders_.modelFolder, SkinFileFor(name));
    // The engine reads every actor's model as MD2, whatever its name ends in.
    if (found.empty() || !checkedFiles_.insert(SameFileKey(found)).second) return;
    for (const CheckProblem& p : assets_.model(found)) report({p.file, 0}, p.message);
}

void QuestCheckContext::needMap(const Place& place, const std::string& folder, const std::string& file) {
    const std::string mapFolder = JoinPath(folders_.modelFolder, folder) + "/";
    const std::string found = needFile(place, "the map", mapFolder, file);
    if (found.empty() || !checkedFiles_.insert(SameFileKey(found)).second) return;
    for (const CheckProblem& p : assets_.map(found, ResolvePath(mapFolder))) report({p.file, 0}, p.message);
}

void QuestCheckContext::needRecord(const Place& place, std::string_view what, long index) {
    if (!IsItemIndex(index))
        report(place, std::string(what) + " " + std::to_string(index) + " is outside the item table (0 to 200)");
}

void QuestCheckContext::needNode(const Place& place, std::string_view what, const std::string& node) {
    if (node.empty()) return;
    const std::string_view kind = NodeKind(node);
    const auto* entry = std::find_if(std::begin(kNodeFolders), std::end(kNodeFolders),
                                     [&](const NodeFolder& f) { return f.kind == kind; });
    if (entry == std::end(kNodeFolders))
        return report(place, Quoted(what, node) + " is no quest node: its name must end in lvl, dlg, shp, scr or cut");
    const std::string found = needFile(place, what, folders_.*(entry->folder), node);
    if (!found.empty()) queue({node, std::string(kind), found, levelInPlay_});
}

void QuestCheckContext::queue(NodeVisit visit) {
    if (seenNodes_.insert(SameFileKey(visit.path)).second) queue_.push_back(std::move(visit));
}

std::optional<NodeVisit> QuestCheckContext::nextNode() {
    if (queue_.empty()) return std::nullopt;
    NodeVisit next = std::move(queue_.front());
    queue_.pop_front();
    return next;
}

bool QuestCheckContext::reached(const std::string& path) const { return seenNodes_.count(SameFileKey(path)) > 0; }

}  // namespace tv::check
