// The main quest's own maps: they compile, lead into each other, and hold what the quest
// promises (a start that matches main.qst, enemies of five kinds, a boss, a door, a state).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <cmath>
#include <deque>

#include "HandleList.h"
#include "cutscene/CutScriptReader.h"
#include "LevelCompiler.h"
#include "MapGrid.h"
#include "dialog/ScrollFile.h"
#include "quest/QuestFile.h"

namespace tv::levels {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> QuestMapFiles(const std::string& quest = THORNVALE_CONTENT) {
    std::vector<std::string> maps;
    for (const auto& entry : fs::directory_iterator(quest + "/maps"))
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path().string());
    std::sort(maps.begin(), maps.end());
    return maps;
}

std::vector<CompiledLevel> CompileQuestMaps() {
    const std::vector<std::string> maps = QuestMapFiles();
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

// The cells a player can walk to from a cell: up at most 2 per tile edge, down any drop,
// with room for the body under a ceiling.
std::vector<bool> Walkable(const MapGrid& grid, int fromX, int fromY) {
    const int w = grid.width(), h = grid.height();
    std::vector<bool> seen(static_cast<size_t>(w * h), false);
    std::deque<std::pair<int, int>> queue{{fromX, fromY}};
    seen[static_cast<size_t>(fromY * w + fromX)] = true;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        const Cell& here = grid.cell(x, y);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            const Cell& next = grid.cell(nx, ny);
            if (!next.exists || seen[static_cast<size_t>(ny * w + nx)]) continue;
            if (next.floor - here.floor > 2) continue;
            if (next.ceiling && *next.ceiling - next.floor < 11) continue;
            if (here.ceiling && *here.ceiling - next.floor < 11) continue;
            seen[static_cast<size_t>(ny * w + nx)] = true;
            queue.push_back({nx, ny});
        }
    }
    return seen;
}

TEST(QuestMaps, EveryTriggerAndEnemyCanBeWalkedToFromTheLevelsEntries) {
    for (const std::string& file : QuestMapFiles()) {
        const TiledMap map = LoadTiledMap(file);
        const MapGrid grid(map);
        const CompiledLevel level = CompileMap(map);
        auto cellOf = [&](float x, float z) {
            return std::pair{static_cast<int>(std::floor(x / grid.tileSize())),
                             static_cast<int>(std::floor(-z / grid.tileSize()))};
        };
        ASSERT_FALSE(level.entries.empty()) << file;
        for (const auto& [name, entry] : level.entries) {
            const auto [ex, ey] = cellOf(entry.x, entry.z);
            const std::vector<bool> reach = Walkable(grid, ex, ey);
            auto reached = [&](float x, float z) {
                const auto [cx, cy] = cellOf(x, z);
                return reach[static_cast<size_t>(cy * grid.width() + cx)];
            };
            for (const auto* list : {&level.level.actionTriggers, &level.level.locationTriggers})
                for (const TriggerRecord& t : *list)
                    EXPECT_TRUE(reached(t.x, t.z)) << map.label << ": " << t.targetNode << " from " << name;
            for (const EnemyRecord& e : level.level.enemies)
                if (e.hostile) {
                    EXPECT_TRUE(reached(e.startX, e.startZ)) << map.label << ": " << e.name << " from " << name;
                }
        }
    }
}

// Wherever the player can walk from an entry, he can walk back to it: no pool, pit or ledge
// keeps him for good. The sample quest's fen once had pools 4 deep with steps of at most 2.
TEST(QuestMaps, NoPlaceThePlayerCanWalkIntoTrapsHim) {
    std::vector<std::string> maps = QuestMapFiles();
    const std::vector<std::string> sample = QuestMapFiles(THORNVALE_SAMPLE_CONTENT);
    maps.insert(maps.end(), sample.begin(), sample.end());
    ASSERT_GE(sample.size(), 1u);
    for (const std::string& file : maps) {
        const TiledMap map = LoadTiledMap(file);
        const MapGrid grid(map);
        const CompiledLevel level = CompileMap(map);
        const int w = grid.width();
        for (const auto& [name, entry] : level.entries) {
            const int ex = static_cast<int>(std::floor(entry.x / grid.tileSize()));
            const int ey = static_cast<int>(std::floor(-entry.z / grid.tileSize()));
            const std::vector<bool> reach = Walkable(grid, ex, ey);
            for (int y = 0; y < grid.height(); ++y)
                for (int x = 0; x < w; ++x)
                    if (reach[static_cast<size_t>(y * w + x)]) {
                        EXPECT_TRUE(Walkable(grid, x, y)[static_cast<size_t>(ey * w + ex)])
                            << map.label << ": the player who walks from " << name << " into cell " << x << ", " << y
                            << " cannot walk back";
                    }
        }
    }
}

// A player who arrives sees the level before anything notices him: no hostile enemy waits
// within its notice range (and a tile more) of an entry. The forest's wolves and the fen's
// Marsh Wolf once fell on the arrival.
TEST(QuestMaps, NoEnemyFallsOnThePlayerAsHeArrives) {
    std::vector<std::string> maps = QuestMapFiles();
    const std::vector<std::string> sample = QuestMapFiles(THORNVALE_SAMPLE_CONTENT);
    maps.insert(maps.end(), sample.begin(), sample.end());
    for (const std::string& file : maps) {
        const CompiledLevel level = CompileMap(LoadTiledMap(file));
        for (const auto& [name, entry] : level.entries)
            for (const EnemyRecord& e : level.level.enemies)
                if (e.hostile && e.present) {
                    EXPECT_GT(std::hypot(e.startX - entry.x, e.startZ - entry.z), e.noticeRange + 16)
                        << file << ": " << e.name << " notices the player at " << name;
                }
    }
}

// Each level after the village has a spring: using it sets HP as close to the character's
// maximum as its ladder of triggers reaches (within 24), never above it and never lower than
// it was, whatever the class and level-ups made the maximum. Every maximum a character of
// this quest can have (the classes' 125 to 150, +5 a level-up) is reached exactly.
TEST(QuestMaps, EachLevelAfterTheVillageHasASpringThatHealsWithoutHarm) {
    auto setHp = [](const std::string& cut) -> std::optional<float> {
        const CutScript script = ReadCutScriptFile(std::string(THORNVALE_CONTENT) + "/cut/" + cut, PlayerView{});
        for (const CutCommandEntry& c : script.commands)
            if (const auto* set = std::get_if<CutSetVar>(&c.params); set && set->variable == REC_HP)
                return static_cast<float>(set->value);
        return std::nullopt;
    };
    for (const CompiledLevel& level : CompileQuestMaps()) {
        if (level.node == "village.lvl") continue;
        std::vector<const TriggerRecord*> spring;
        for (const TriggerRecord& t : level.level.actionTriggers)
            if (t.targetNode.starts_with("spring")) spring.push_back(&t);
        ASSERT_FALSE(spring.empty()) << level.node << " has no spring";
        for (int maxHp = 100; maxHp <= 300; maxHp += 5)
            for (int hp = 1; hp <= maxHp; ++hp) {
                auto holds = [&](const TriggerRecord& t) {
                    const float value = t.variable == REC_HP ? static_cast<float>(hp)
                                        : t.variable == REC_MAX_HP ? static_cast<float>(maxHp) : 0.0f;
                    return t.test == 1 ? value == t.value : t.test == 2 ? value > t.value : value < t.value;
                };
                const auto fired = std::find_if(spring.begin(), spring.end(), [&](const TriggerRecord* t) { return holds(*t); });
                ASSERT_NE(fired, spring.end()) << level.node << ": nothing answers HP " << hp << " of " << maxHp;
                const float after = setHp((*fired)->targetNode).value_or(static_cast<float>(hp));
                EXPECT_TRUE(after >= hp && after <= maxHp && after >= maxHp - 24)
                    << level.node << ": HP " << hp << " of " << maxHp << " becomes " << after;
                if (maxHp <= 200) {
                    ASSERT_EQ(after, maxHp) << level.node << ": HP " << hp << " of " << maxHp;
                }
            }
    }
}

// The player's first steps: straight ahead from the village's start along the road and over
// the bridge to the north bank, nothing stands within reach of the player's body (props and
// people, with room for the widest of them). A chest once stood in the road here.
TEST(QuestMaps, TheVillageRoadFromTheStartOverTheBridgeIsClear) {
    const auto levels = CompileQuestMaps();
    const CompiledLevel* village = Find(levels, "village.lvl");
    ASSERT_NE(village, nullptr);
    const Entry& start = village->entries.at("start");
    ASSERT_FLOAT_EQ(start.heading, 270);  // north, along +z
    const float bridgeFarEnd = -21.0f * 16;  // the river is map rows 22 and 23
    constexpr float kReach = 3.0f + 8.0f;    // half the player's body and of the widest prop
    auto inTheWay = [&](float x, float z) {
        return std::fabs(x - start.x) < kReach && z > start.z - kReach && z < bridgeFarEnd + kReach;
    };
    for (const PropRecord& p : village->scene.props)
        EXPECT_FALSE(inTheWay(p.x, p.z)) << p.model << " at " << p.x << ", " << p.z;
    for (const EnemyRecord& e : village->level.enemies)
        EXPECT_FALSE(inTheWay(e.startX, e.startZ)) << e.name << " at " << e.startX << ", " << e.startZ;
}

// A scroll ends its level and starts the next one where its own file says: that place must
// stay one of the next level's entries when the map is changed.
TEST(QuestMaps, ScrollsStartTheNextLevelAtOneOfItsEntries) {
    const auto levels = CompileQuestMaps();
    int scrolls = 0;
    for (const auto& file : fs::directory_iterator(std::string(THORNVALE_CONTENT) + "/scr")) {
        if (file.path().extension() != ".scr") continue;
        const ScrollFile scroll = ReadScrollFile(file.path().string());
        if (scroll.questEnd) continue;
        ++scrolls;
        const CompiledLevel* next = Find(levels, scroll.next.node);
        ASSERT_NE(next, nullptr) << file.path() << " leads to " << scroll.next.node;
        bool atAnEntry = false;
        for (const auto& [name, e] : next->entries)
            atAnEntry = atAnEntry || (e.x == scroll.next.x && e.y == scroll.next.y && e.z == scroll.next.z &&
                                      e.heading == scroll.next.heading);
        EXPECT_TRUE(atAnEntry) << file.path() << " starts " << scroll.next.node << " at " << scroll.next.x << ", "
                               << scroll.next.y << ", " << scroll.next.z;
    }
    EXPECT_GE(scrolls, 1);
}

// The story's cut scripts name handles by number: the opening adds the 17th light and 11th
// sprite of the village (a flame) and moves Maren and two goblin raiders; the wraith's scene
// dims the lights over the dais and the hall; the chests open their lids. Adding objects
// before these moves them.
TEST(QuestMaps, TheHandlesTheStoryScriptsNameStayPut) {
    const auto levels = CompileQuestMaps();
    auto handles = [&](const std::string& node) {
        const CompiledLevel* level = Find(levels, node);
        return level ? HandleList(*level) : std::vector<std::string>{};
    };
    auto has = [](const std::vector<std::string>& lines, const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
    };
    const std::vector<std::string> village = handles("village.lvl");
    EXPECT_TRUE(has(village, "village.lvl texture 10 flame.bmp"));
    EXPECT_TRUE(has(village, "village.lvl light 16 "));
    EXPECT_FALSE(has(village, "village.lvl light 17 "));
    EXPECT_TRUE(has(village, "village.lvl sprite 10 "));
    EXPECT_FALSE(has(village, "village.lvl sprite 11 "));
    EXPECT_TRUE(has(village, "village.lvl enemy 1 \"Elder Maren\""));
    EXPECT_TRUE(has(village, "village.lvl enemy 3 \"Goblin Raider\""));
    EXPECT_TRUE(has(village, "village.lvl enemy 4 \"Goblin Raider\""));
    // The chests' scripts open their lids.
    EXPECT_TRUE(has(village, "village.lvl actor 39 chest.md2"));
    EXPECT_TRUE(has(handles("barrow.lvl"), "barrow.lvl actor 31 chest.md2"));
    const std::vector<std::string> crypt = handles("crypt.lvl");
    EXPECT_TRUE(has(crypt, "crypt.lvl actor 21 chest.md2"));
    EXPECT_TRUE(has(crypt, "crypt.lvl enemy 1 \"Barrow Wraith\""));
    EXPECT_TRUE(has(crypt, "crypt.lvl light 13 range 110 168 18 -48"));
    EXPECT_TRUE(has(crypt, "crypt.lvl light 15 range 120 168 16 -144"));
}

}  // namespace
}  // namespace tv::levels
