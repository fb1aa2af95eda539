/*
 * Drives a whole quest check. It reads the quest header, the item catalogue and templates and the
 * classes file. It then walks the node graph breadth-first from the start node through the
 * context's queue: each node is checked by the checker of its kind, which queues the nodes it
 * names. After the walk, level files that nothing reached are reported, or checked when some
 * node's successors were unknown. Rings of cut-script hand-overs gathered along the way become
 * problems. Every problem collects in one QuestCheckContext, whose list is returned.
 */
#include "QuestCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "QuestCutCheck.h"
#include "QuestHandOvers.h"
#include "QuestItemCheck.h"
#include "QuestLevelCheck.h"
#include "QuestStoryCheck.h"
#include "QuestValueLines.h"
#include "character/ClassesFile.h"
#include "common/DataError.h"
#include "common/Paths.h"
#include "quest/QuestFile.h"
#include "quest/QuestNames.h"
#include "start/DataFolders.h"

namespace tv::check {

namespace fs = std::filesystem;

namespace {

constexpr const char* MAIN_QUEST_FILE = "main.qst";
constexpr const char* CATALOGUE_FILE = "items.dat";
// The position of the start node among the quest file's values, which ValueLines turns into the
// line that problems with the start node are reported on.
constexpr int START_NODE_VALUE = 3;  // the quest header's third value

using NodeCheck = void (*)(QuestCheckContext&, const NodeVisit&);

// The check of each kind of node, which reads the node and hands the nodes it leads to on
// with needNode.
NodeCheck CheckOfKind(std::string_view kind) {
    if (kind == "lvl") return CheckLevelNode;
    if (kind == "cut") return CheckCutNode;
    if (kind == "dlg") return CheckDialogNode;
    if (kind == "scr") return CheckScrollNode;
    if (kind == "shp") return CheckShopNode;
    return nullptr;
}

// Every data folder is derived from the quest file's own folder, with a trailing slash:
// "quests/q.qst" gives "quests/". A quest in the working folder gives "".
DataFolders FoldersOf(const std::string& questPath) {
    Settings settings;
    const std::string folder = fs::path(questPath).parent_path().string();
    settings.dataFolder = folder.empty() ? "" : folder + "/";
    SetDataFolders(settings);
    return settings.folders;
}

// A DataError becomes a problem and the check goes on. Any other exception passes through.
template <class Read>
void ReadReporting(QuestCheckContext& context, Read read) {
    try {
        read();
    } catch (const DataError& error) {
        context.report(error);
    }
}

// The level in play is set before each check, so the nodes that a check queues carry that level. A
// kind with no check marks successors as unknown.
void VisitNodes(QuestCheckContext& context) {
    while (auto node = context.nextNode()) {
        context.setLevelInPlay(node->level);
        if (NodeCheck check = CheckOfKind(node->kind)) check(context, *node);
        else context.successorsUnknown();
    }
}

// Compares the last three letters in lower case, so "cave.LVL" matches. A name shorter than three
// letters is compared whole and fails.
bool IsLevelFileName(const std::string& name) {
    std::string end = name.size() >= 3 ? name.substr(name.size() - 3) : name;
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == "lvl";
}

// The level files of the lvl folder and its sub-folders, as names relative to it.
std::vector<std::string> LevelNodesInFolder(const std::string& levelFolder) {
    std::vector<std::string> nodes;
    std::error_code ec;
    const fs::path folder = ResolvePath(levelFolder);
    // The first error ends the walk quietly, so an unreadable folder yields no levels.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsLevelFileName(it->path().filename().string()))
            nodes.push_back(it->path().lexically_relative(folder).generic_string());
    }
    // Sorting gives the unreached levels a stable order of reports and checks.
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

// Levels that nothing reached. When some reached node leads on to nodes the check could
// not follow, such a level may well be reached through it: it is then checked instead.
void CheckUnreachedLevels(QuestCheckContext& context) {
    const std::string& folder = context.folders().levelFolder;
    for (const std::string& node : LevelNodesInFolder(folder)) {
        const std::string path = JoinPath(ResolvePath(folder), node);
        if (context.reached(path)) continue;
        // A level reached only through a link out is reported as such and goes no further.
        if (!context.staysInQuest({path, 0}, "the level file", path, folder)) continue;
        // Queued with no level in play. Because the check may never have seen the way in, the
        // level is checked rather than called unreached.
        if (context.hasUnknownSuccessors()) context.queue({node, "lvl", path, nullptr});
        else context.report({path, 1}, "level node \"" + node + "\" is not reached from the quest's start node");
    }
    // Checks the levels just queued and any nodes they lead to.
    VisitNodes(context);
}

}  // namespace

std::vector<QuestProblem> CheckQuest(const std::string& questPath, AssetChecker& assets) {
    QuestCheckContext context(FoldersOf(questPath), assets);
    QuestHeader header;
    // A header that does not read ends the check with that one problem.
    try {
        header = ReadQuestHeader(questPath);
    } catch (const DataError& error) {
        context.report(error);
        return context.problems();
    }
    const DataFolders& folders = context.folders();
    // The catalogue is checked only for a quest that brings its own, or for main.qst.
    if (header.ownCatalogue || BareFileName(questPath) == MAIN_QUEST_FILE)
        CheckItemCatalogue(context, JoinPath(folders.gameFolder, CATALOGUE_FILE));
    CheckItemTemplates(context);
    const std::string classes = JoinPath(folders.scriptFolder, CLASSES_FILE);
    if (context.staysInQuest({classes, 0}, "the classes file", classes, folders.scriptFolder))
        ReadReporting(context, [&] { ReadClassesFile(classes); });

    const ValueLines lines = ValueLines::Of(questPath);
    const Place start{questPath, lines.line(START_NODE_VALUE)};
    // An empty start node passes here, since needNode lets "" through.
    context.needNode(start, "the start node", header.startNode);
    VisitNodes(context);
    CheckUnreachedLevels(context);
    for (const QuestProblem& ring : context.handOvers().rings()) context.report({ring.file, ring.line}, ring.message);
    return context.problems();
}

}  // namespace tv::check
