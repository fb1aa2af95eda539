/*
 * Walks a quest breadth-first from its start node. Each level node is read with the game's level
 * reader, and the level nodes named by its triggers and its enemies' death nodes are queued. The
 * seen set stops a level from being queued twice, so a level keeps the position of the first route
 * that reached it.
 */
#include "QuestWalk.h"

#include <deque>
#include <set>

#include "common/Paths.h"
#include "quest/LevelFile.h"
#include "quest/QuestFile.h"

namespace tv::levels {

namespace {

// Only names ending in "lvl" count as levels; the test is case-sensitive.
bool IsLevel(const std::string& node) { return node.size() >= 3 && node.compare(node.size() - 3, 3, "lvl") == 0; }

}  // namespace

std::vector<LevelVisit> WalkQuestLevels(const std::string& gameFolder, const std::string& questFile) {
    const QuestHeader header = ReadQuestHeader(JoinPath(gameFolder, questFile));
    std::vector<LevelVisit> visits;
    std::deque<LevelVisit> queue;
    std::set<std::string> seen;
    auto reach = [&](const std::string& node, Single x, Single y, Single z, Single heading) {
        // seen.insert fails for a node reached before, so a later trigger into the same level is
        // ignored along with its position.
        if (!IsLevel(node) || !seen.insert(node).second) return;
        queue.push_back({node, x, y, z, heading, {}});
    };
    reach(header.startNode, header.startX, header.startY, header.startZ, header.startHeading);
    while (!queue.empty()) {
        LevelVisit v = std::move(queue.front());
        queue.pop_front();
        v.level = ReadLevelNode(JoinPath(JoinPath(gameFolder, "lvl"), v.node), JoinPath(gameFolder, "3d"),
                                EnemyReading::Keep);
        for (const auto* list : {&v.level.actionTriggers, &v.level.locationTriggers})
            for (const TriggerRecord& t : *list) reach(t.targetNode, t.targetX, t.targetY, t.targetZ, t.targetHeading);
        // A death node carries no position, so a level reached only this way starts at the origin
        // with heading 0.
        for (const EnemyRecord& e : v.level.enemies) reach(e.deathNode, 0, 0, 0, 0);
        visits.push_back(std::move(v));
    }
    return visits;
}

}  // namespace tv::levels
