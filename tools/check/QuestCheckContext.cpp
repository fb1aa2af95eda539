/*
 * Holds the running state of a quest check: the problems with a cap per file, a first-in first-out
 * queue of nodes, and the sets of node files seen and asset files checked. Both sets are keyed by
 * SameFileKey, so a difference in letter case never makes one file count twice. Every need method
 * resolves a name through needFile, which reports any refusal and then returns "". needPicture,
 * needModel and needMap add their header, model or map check once per file. needNode queues a node
 * together with the level in play. report and warn both pass through add, where the cap applies.
 */
#include "QuestCheckContext.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "AssetCheck.h"
#include "QuestHandOvers.h"
#include "character/ItemTable.h"
#include "common/DataError.h"
#include "common/Paths.h"
#include "level/SceneBuilder.h"
#include "platform/formats/FileBytes.h"
#include "quest/QuestNames.h"

namespace tv::check {

namespace fs = std::filesystem;

namespace {

// The folder of each kind of node, as the quest runner reads it.
struct NodeFolder {
    std::string_view kind;
    std::string DataFolders::*folder;
};
// needNode picks a node's folder by its kind through these member pointers; a kind not listed here
// is no node.
constexpr NodeFolder kNodeFolders[] = {
    {"lvl", &DataFolders::levelFolder}, {"dlg", &DataFolders::dialogFolder}, {"shp", &DataFolders::shopFolder},
    {"scr", &DataFolders::scriptFolder}, {"cut", &DataFolders::cutFolder},
};

// ("the skin", "a.pcx") gives: the skin "a.pcx".
std::string Quoted(std::string_view what, std::string_view name) {
    return std::string(what) + " \"" + std::string(name) + "\"";
}

}  // namespace

std::string FormatProblem(const QuestProblem& p) {
    const std::string where = p.line > 0 ? p.file + ":" + std::to_string(p.line) : p.file;
    return where + ": " + (p.warning ? "warning: " : "") + p.message;
}

// "Lvl/./A.LVL" becomes "lvl/a.lvl": the path is normalized first, then each byte is lowered as
// ASCII.
std::string SameFileKey(const std::string& path) {
    std::string key = fs::path(path).lexically_normal().string();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

QuestCheckContext::QuestCheckContext(const DataFolders& folders, AssetChecker& assets)
    : folders_(folders), assets_(assets), handOvers_(std::make_unique<CutHandOvers>()) {}

QuestCheckContext::~QuestCheckContext() = default;

void QuestCheckContext::add(QuestProblem problem) {
    // Beyond the limit a problem is only counted.
    if (++problemsPerFile_[problem.file] <= MAX_PROBLEMS_PER_FILE) problems_.push_back(std::move(problem));
}

void QuestCheckContext::report(const Place& place, std::string message) {
    add({place.file, place.line, std::move(message)});
}

void QuestCheckContext::report(const DataError& error) { add({error.file(), error.line(), error.problem()}); }

void QuestCheckContext::warn(const Place& place, std::string message) {
    add({place.file, place.line, std::move(message), true});
}

// With 53 problems of one file, 50 are stored, and the note "3 more problems of this file are left
// out" follows the last stored one, in its own place in the order.
std::vector<QuestProblem> QuestCheckContext::problems() const {
    std::map<std::string, std::size_t> lastShown;  // file -> its last problem shown
    for (std::size_t i = 0; i < problems_.size(); ++i) lastShown[problems_[i].file] = i;
    std::vector<QuestProblem> shown;
    for (std::size_t i = 0; i < problems_.size(); ++i) {
        shown.push_back(problems_[i]);
        const std::string& file = problems_[i].file;
        const int more = problemsPerFile_.at(file) - MAX_PROBLEMS_PER_FILE;
        if (lastShown[file] == i && more > 0)
            shown.push_back({file, 0,
                             std::to_string(more) + " more problems of this file are left out (the first " +
                                 std::to_string(MAX_PROBLEMS_PER_FILE) + " are shown)"});
    }
    return shown;
}

bool QuestCheckContext::staysInQuest(const Place& place, std::string_view what, const std::string& path,
                                     const std::string& folder) {
    // A quest file in the working folder has "" for its folder.
    const std::string quest = folders_.gameFolder.empty() ? "." : folders_.gameFolder;
    const bool inQuest = LiesWithin(path, quest);
    if (inQuest && LiesWithin(path, folder.empty() ? "." : folder)) return true;
    std::error_code ec;
    // The message says whether the path left only its own folder or the whole quest's folder. A
    // failed canonical path prints empty, as `ec` is not read.
    report(place, std::string(what) + " leads out of " + (inQuest ? "its folder" : "the quest's folder") +
                      " through a link (to " + fs::weakly_canonical(path, ec).string() + "): the game refuses it");
    return false;
}

std::string QuestCheckContext::needFile(const Place& place, std::string_view what, const std::string& folder,
                                        const std::string& name) {
    if (name.empty()) return "";
    // The order matters. A climbing name is refused before any lookup. A missing file is told
    // apart from a link out. The link test comes before the regular-file test, so a link to a
    // folder is reported as a link.
    if (!StaysInFolder(name)) {
        report(place, Quoted(what, name) + " climbs out of its folder; the game skips it");
        return "";
    }
    const std::string wanted = JoinPath(folder, name);
    const std::string found = ResolvePath(wanted);
    std::error_code ec;
    // fs::status follows links and reports through `ec`, so a broken link counts as missing
    // instead of throwing.
    const fs::file_status status = fs::status(found, ec);
    if (!fs::exists(status)) {
        report(place, Quoted(what, name) + " is missing (looked for " + wanted + ")");
        return "";
    }
    if (!staysInQuest(place, Quoted(what, name), found, folder)) return "";
    if (!fs::is_regular_file(status)) {
        report(place, Quoted(what, name) + " is not a regular file (" + found + "): the game refuses it");
        return "";
    }
    return found;
}

void QuestCheckContext::needPicture(const Place& place, std::string_view what, const std::string& folder,
                                    const std::string& name) {
    const std::string found = needFile(place, what, folder, name);
    // needFile still runs for every reference, so each one's own missing or link problem is
    // reported; only the header check runs once per file.
    if (found.empty() || !checkedFiles_.insert(SameFileKey(found)).second) return;
    if (const std::string problem = formats::PictureFileProblem(found); !problem.empty())
        report(place, Quoted(what, name) + ": " + problem);
}

void QuestCheckContext::needSound(const Place& place, std::string_view what, const std::string& name) {
    needFile(place, what, folders_.soundFolder, name);
}

void QuestCheckContext::needModel(const Place& place, std::string_view what, const std::string& name,
                                  bool skinned) {
    // Unlike needFile, an empty model name is itself a problem.
    if (name.empty()) return report(place, std::string(what) + " names no file");
    const std::string found = needFile(place, what, folders_.modelFolder, name);
    // The skin is looked for even when the model file is missing, so both problems are reported.
    if (skinned) needPicture(place, std::string(what) + "'s skin", folders_.modelFolder, SkinFileFor(name));
    // The engine reads every actor's model as MD2, whatever its name ends in.
    if (found.empty() || !checkedFiles_.insert(SameFileKey(found)).second) return;
    for (const CheckProblem& p : assets_.model(found)) report({p.file, 0}, p.message);
}

void QuestCheckContext::needMap(const Place& place, const std::string& folder, const std::string& file) {
    // Maps lie in sub-folders of the model folder: folder "maps" gives modelFolder joined with
    // "maps" and a trailing slash.
    const std::string mapFolder = JoinPath(folders_.modelFolder, folder) + "/";
    const std::string found = needFile(place, "the map", mapFolder, file);
    if (found.empty() || !checkedFiles_.insert(SameFileKey(found)).second) return;
    for (const CheckProblem& p : assets_.map(found, ResolvePath(mapFolder))) report({p.file, 0}, p.message);
}

void QuestCheckContext::needRecord(const Place& place, std::string_view what, long index) {
    if (!IsItemIndex(index))
        report(place, std::string(what) + " " + std::to_string(index) + " is outside the item table (0 to 200)");
}

std::string QuestCheckContext::needNode(const Place& place, std::string_view what, const std::string& node) {
    if (node.empty()) return "";
    const std::string_view kind = NodeKind(node);
    const auto* entry = std::find_if(std::begin(kNodeFolders), std::end(kNodeFolders),
                                     [&](const NodeFolder& f) { return f.kind == kind; });
    if (entry == std::end(kNodeFolders)) {
        report(place, Quoted(what, node) + " is no quest node: its name must end in lvl, dlg, shp, scr or cut");
        return "";
    }
    // folders_.*(entry->folder) reads the member that the table names, such as levelFolder for
    // "lvl".
    const std::string found = needFile(place, what, folders_.*(entry->folder), node);
    if (!found.empty()) queue({node, std::string(kind), found, levelInPlay_});
    // A node file refused here is reached all the same: it is reported once.
    else seenNodes_.insert(SameFileKey(ResolvePath(JoinPath(folders_.*(entry->folder), node))));
    return found;
}

void QuestCheckContext::queue(NodeVisit visit) {
    // A node named again, in any letter case, is not queued a second time.
    if (seenNodes_.insert(SameFileKey(visit.path)).second) queue_.push_back(std::move(visit));
}

std::optional<NodeVisit> QuestCheckContext::nextNode() {
    if (queue_.empty()) return std::nullopt;
    NodeVisit next = std::move(queue_.front());
    queue_.pop_front();
    return next;
}

// Refused node files count as reached too, since needNode marks them as seen.
bool QuestCheckContext::reached(const std::string& path) const { return seenNodes_.count(SameFileKey(path)) > 0; }

}  // namespace tv::check
