#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuestLevelScope.h"
#include "start/Settings.h"

namespace tv {
class DataError;
}

namespace tv::check {

class AssetChecker;
class CutHandOvers;

// One thing wrong with a quest.
struct QuestProblem {
    std::string file;
    int line = 0;  // 0 when the problem is the whole file's
    std::string message;
    // The game copes with it (a wait it cuts short, say): it is said, but passes the check.
    bool warning = false;
};

// "file:line: message", or "file: message" when there is no line; "warning: " goes before
// the message of a warning.
std::string FormatProblem(const QuestProblem& problem);

// How many problems of one file are shown: a file of a million misspelt words would
// otherwise bury every other file's under a million lines.
inline constexpr int MAX_PROBLEMS_PER_FILE = 50;

// The value of a file that a reference stands at.
struct Place {
    std::string file;
    int line = 0;
};

// A node that a reference reached, waiting for its check.
struct NodeVisit {
    std::string node;  // as the reference names it
    std::string kind;  // "lvl", "dlg", "shp", "scr" or "cut"
    std::string path;  // its file, as found
    // The level loaded when it runs (nullptr when none is): a dialog or cutscene acts on it.
    std::shared_ptr<const LevelScope> level;
};

// What a quest check carries from file to file: the quest's folders, the problems found,
// the nodes still to visit, and which files were already checked, so that a node or a
// model named in many places is checked and reported once.
class QuestCheckContext {
public:
    QuestCheckContext(const DataFolders& folders, AssetChecker& assets);
    ~QuestCheckContext();
    QuestCheckContext(const QuestCheckContext&) = delete;
    QuestCheckContext& operator=(const QuestCheckContext&) = delete;

    const DataFolders& folders() const { return folders_; }
    // The problems found, at most MAX_PROBLEMS_PER_FILE of a file, each file's last one
    // followed by how many more it had.
    std::vector<QuestProblem> problems() const;

    void report(const Place& place, std::string message);
    void report(const DataError& error);
    void warn(const Place& place, std::string message);

    // Each reference check takes the place of the value and what it is ("the enemy's model").
    // A file named relative to `folder`, found as the game finds it (letter case ignored);
    // "" names no file and passes. A name that climbs out of its folder, a file whose real
    // path lies outside its folder or the quest's (a link out), and anything but a regular
    // file are reported, as the game refuses them. Returns the path found, or "" once reported.
    std::string needFile(const Place& place, std::string_view what, const std::string& folder,
                         const std::string& name);
    // A picture: its file as needFile finds it, then its header as the engine checks it.
    void needPicture(const Place& place, std::string_view what, const std::string& folder, const std::string& name);
    void needSound(const Place& place, std::string_view what, const std::string& name);
    // False, once reported, when the real path of `path` (`what`: "the item catalogue")
    // lies outside `folder` or the quest's folder: the file or a folder on its way is a
    // link out.
    bool staysInQuest(const Place& place, std::string_view what, const std::string& path, const std::string& folder);
    // A model of the 3d folder, through the engine's model check; a skinned one (an
    // enemy's) also needs its skin.
    void needModel(const Place& place, std::string_view what, const std::string& name, bool skinned);
    // A map of the 3d folder: the file in its folder, and the map check with its pictures.
    void needMap(const Place& place, const std::string& folder, const std::string& file);
    // An index of the item table, which holds the items and the quest's variables.
    void needRecord(const Place& place, std::string_view what, long index);
    // A quest node: its file in the folder of its kind; a node not yet seen is queued,
    // to run on the level in play. "" names none and passes. Returns the path found.
    std::string needNode(const Place& place, std::string_view what, const std::string& node);

    // The level loaded while the node being checked runs; nodes it names run on it too.
    void setLevelInPlay(std::shared_ptr<const LevelScope> level) { levelInPlay_ = std::move(level); }
    const std::shared_ptr<const LevelScope>& levelInPlay() const { return levelInPlay_; }

    // Queues a node for its check unless it was queued before (letter case ignored).
    void queue(NodeVisit visit);
    // The next node to check, each node once.
    std::optional<NodeVisit> nextNode();
    // True when the level file at `path` was reached (letter case ignored).
    bool reached(const std::string& path) const;

    // The cut scripts' hand-overs that make no wait, to find rings among them at the end.
    CutHandOvers& handOvers() { return *handOvers_; }

    // Some reached node leads on to nodes the check could not follow (a file that does not
    // read, or a kind whose successors are not followed): levels may be reached unseen.
    void successorsUnknown() { successorsUnknown_ = true; }
    bool hasUnknownSuccessors() const { return successorsUnknown_; }

private:
    void add(QuestProblem problem);

    DataFolders folders_;
    AssetChecker& assets_;
    std::vector<QuestProblem> problems_;
    std::map<std::string, int> problemsPerFile_;
    std::deque<NodeVisit> queue_;
    std::set<std::string> seenNodes_;    // node files, in a form that ignores letter case
    std::set<std::string> checkedFiles_;  // models and maps already checked
    bool successorsUnknown_ = false;
    std::shared_ptr<const LevelScope> levelInPlay_;
    std::unique_ptr<CutHandOvers> handOvers_;
};

// A path in one spelling for every letter case, to compare files found by either.
std::string SameFileKey(const std::string& path);

}  // namespace tv::check
