// The main quest's own maps: they compile, lead into each other, and hold what the quest
// promises (a start that matches main.qst, enemies of five kinds, a boss, a door, a state).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "LevelCompiler.h"
#include "quest/QuestFile.h"

namespace tv::levels {
namespace {

namespace fs = std::filesystem;

std::vector<CompiledLevel> CompileQuestMaps() {
    std::vector<std::string> maps;
    for (const auto& entry : fs::directory_iterator(std::string(THORNVALE_CONTENT) + "/maps"))
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path().string());
    std::sort(maps.begin(), maps.end());
    std::vector<CompiledLevel> levels;
    for (const std::string& m : maps) levels.push_back(CompileMap(LoadTiledMap(m)));
    ResolveEntries(levels);
    return levels;
}

const CompiledLevel* Find(const std::vector<CompiledLevel>& levels, const std::string& node) {
    for (const CompiledLevel& l : levels)
        if (l.node == node) return &l;
    return nullptr;
}

TEST(QuestMaps, TheQuestStartsAtTheVillagesStartEntry) {
    const auto levels = CompileQuestMaps();
    const QuestHeader quest = ReadQuestHeader(std::string(THORNVALE_CONTENT) + "/main.qst");
    const CompiledLevel* first = Find(levels, quest.startNode);
    ASSERT_NE(first, nullptr) << quest.startNode;
    const Entry& start = first->entries.at("start");
    EXPECT_FLOAT_EQ(quest.startX, start.x);
    EXPECT_FLOAT_EQ(quest.startY, start.y);
    EXPECT_FLOAT_EQ(quest.startZ, start.z);
    EXPECT_FLOAT_EQ(quest.startHeading, start.heading);
}

TEST(QuestMaps, EveryLevelIsReachedAndLitWithMusicAndSky) {
    const auto levels = CompileQuestMaps();
    ASSERT_GE(levels.size(), 3u);
    std::set<std::string> reached{"village.lvl"};
    for (const CompiledLevel& l : levels)
        for (const auto* list : {&l.level.actionTriggers, &l.level.locationTriggers})
            for (const TriggerRecord& t : *list)
                if (t.targetNode.ends_with("lvl")) {
                    EXPECT_NE(Find(levels, t.targetNode), nullptr) << l.node << " leads to " << t.targetNode;
                    reached.insert(t.targetNode);
                }
    for (const CompiledLevel& l : levels) {
        EXPECT_TRUE(reached.count(l.node)) << l.node << " is reached by no trigger";
        EXPECT_FALSE(l.level.header.levelMusic.empty()) << l.node;
        EXPECT_FALSE(l.scene.sky.picture.empty()) << l.node;
        EXPECT_GE(l.scene.lights.size(), 4u) << l.node;
        EXPECT_FALSE(l.level.enemies.empty()) << l.node;
    }
}

TEST(QuestMaps, HoldFiveEnemyKindsABossADoorAndAState) {
    const auto levels = CompileQuestMaps();
    std::set<std::string> hostileKinds;
    int bosses = 0, doors = 0, states = 0, locations = 0;
    for (const CompiledLevel& l : levels) {
        for (const EnemyRecord& e : l.level.enemies) {
            if (e.hostile) hostileKinds.insert(e.model);
            if (e.boss) {
                ++bosses;
                EXPECT_EQ(e.deathNode, "end1.scr");
            }
        }
        doors += static_cast<int>(l.level.actionTriggers.size());
        states += static_cast<int>(l.level.states.size());
        locations += static_cast<int>(l.level.locationTriggers.size());
    }
    EXPECT_GE(hostileKinds.size(), 5u);
    EXPECT_EQ(bosses, 1);
    EXPECT_GE(doors, 1);
    EXPECT_GE(states, 1);
    EXPECT_GE(locations, 2);
}

}  // namespace
}  // namespace tv::levels
