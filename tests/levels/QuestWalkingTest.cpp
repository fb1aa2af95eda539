// Walking the main quest's levels in the game's own engine (null driver, real collision with
// faces and props): from each entry the player reaches every trigger and every enemy's place
// along the cells of the map, so no prop or wall closes a way the map means to be open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>

#include "LevelCompiler.h"
#include "MapGrid.h"
#include "ShotWindow.h"
#include "level/LevelSetup.h"
#include "platform/Engine3DConventions.h"
#include "quest/LevelFile.h"
#include "start/DataFolders.h"

namespace tv::levels {
namespace {

namespace fs = std::filesystem;
using Cells = std::pair<int, int>;

class ReadyEvents : public Engine3DEvents {
public:
    LevelSetup* setup = nullptr;
    bool ready = false;
    void Ready() override {
        setup->Ready();
        ready = true;
    }
};

// Half the width of the generated props where they stop the player, in scene units (a
// tree at its trunk: its boughs hang over his head).
float HalfWidth(const std::string& model) {
    static const std::map<std::string, float> widths = {{"tree.md2", 2.0f},  {"rock.md2", 3.8f},  {"crate.md2", 2.5f},
                                                        {"barrel.md2", 2.3f}, {"pillar.md2", 2.2f}, {"torch.md2", 0.8f},
                                                        {"door.md2", 4.6f},  {"chest.md2", 2.5f}};
    const auto it = widths.find(model);
    return it == widths.end() ? 8.0f : it->second;
}

struct Obstacle {
    float x, z, reach;
};

// Whether the straight step between two cells' middles keeps clear of every obstacle.
bool Clear(const std::vector<Obstacle>& obstacles, float t, Cells a, Cells b) {
    const float ax = (static_cast<float>(a.first) + 0.5f) * t, az = -(static_cast<float>(a.second) + 0.5f) * t;
    const float bx = (static_cast<float>(b.first) + 0.5f) * t, bz = -(static_cast<float>(b.second) + 0.5f) * t;
    for (const Obstacle& o : obstacles) {
        const float dx = bx - ax, dz = bz - az;
        const float k = std::clamp(((o.x - ax) * dx + (o.z - az) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
        if (std::hypot(ax + k * dx - o.x, az + k * dz - o.z) < o.reach) return false;
    }
    return true;
}

// The cells from `from` to `to` (both included) a player can walk, stepping between cell
// middles clear of the obstacles (the last step only needs to come near); empty when
// there is no way.
std::vector<Cells> PathOf(const MapGrid& grid, const std::vector<Obstacle>& obstacles, Cells from, Cells to) {
    std::map<Cells, Cells> cameFrom{{from, from}};
    std::deque<Cells> queue{from};
    while (!queue.empty()) {
        const Cells here = queue.front();
        queue.pop_front();
        if (here == to) break;
        const Cell& a = grid.cell(here.first, here.second);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const Cells next{here.first + dx, here.second + dy};
            const Cell& b = grid.cell(next.first, next.second);
            if (!b.exists || cameFrom.count(next)) continue;
            if (next != to && !Clear(obstacles, grid.tileSize(), here, next)) continue;
            if (b.floor - a.floor > 2 || (b.ceiling && *b.ceiling - b.floor < 11)) continue;
            cameFrom[next] = here;
            queue.push_back(next);
        }
    }
    std::vector<Cells> path;
    if (!cameFrom.count(to)) return path;
    for (Cells c = to; c != from; c = cameFrom[c]) path.insert(path.begin(), c);
    path.insert(path.begin(), from);
    return path;
}

// Builds each shipped level in turn in the game's engine (null driver), with its enemies kept
// out (they would fight back: these walks are about the ways), and hands it to `walk`.
void WalkEachShippedLevel(
    const std::function<void(Engine3D&, const TiledMap&, const MapGrid&, const CompiledLevel&)>& walk) {
    Settings settings;
    settings.dataFolder = std::string(THORNVALE_GAME_FOLDER) + "/";
    SetDataFolders(settings);
    settings.options[OPT_BACKCULLING] = true;
    ReadyEvents events;
    auto window = ShotWindow::Open(640, 480, &events, true);
    ASSERT_NE(window, nullptr);
    Engine3D& engine = window->engine();
    std::uint32_t now = 0;
    for (const auto& file : fs::directory_iterator(std::string(THORNVALE_CONTENT) + "/maps")) {
        if (file.path().extension() != ".tmj") continue;
        const TiledMap map = LoadTiledMap(file.path().string());
        const MapGrid grid(map);
        const CompiledLevel compiled = CompileMap(map);
        QuestRunnerState quest;
        LevelRuntimeState level;
        CharacterState character;
        quest.level = ReadLevelNode(settings.folders.levelFolder + compiled.node, settings.folders.modelFolder,
                                    EnemyReading::Keep);
        for (EnemyRecord& e : quest.level.enemies) e.present = false;
        LevelSetup setup(engine, quest, level, character, settings);
        events.setup = &setup;
        events.ready = false;
        setup.ld();
        for (int i = 0; i < 10 && !events.ready; ++i) window->turn(now += 16);
        ASSERT_TRUE(events.ready) << compiled.node;
        walk(engine, map, grid, compiled);
        engine.Terminate();
        events.setup = nullptr;
    }
}

// Every solid prop of the shipped maps, walked into from eight sides: the player stops at
// it and one of the eight ways leads him off again. A forest tree once let the player's
// body under its lowest boughs and held him there.
TEST(QuestWalking, NoPropWedgesThePlayer) {
    WalkEachShippedLevel([](Engine3D& engine, const TiledMap& map, const MapGrid& grid, const CompiledLevel& compiled) {
        const float speed = compiled.level.header.playerSpeed, t = grid.tileSize();
        for (const PropRecord& p : compiled.scene.props) {
            if (p.ghost) continue;
            const float reach = HalfWidth(p.model) * p.scale + engine3d::kBodyRadius + 6;
            for (int side = 0; side < 8; ++side) {
                const float toward = static_cast<float>(side) * 45;
                const engine3d::Vec3 d = engine3d::HeadingDirection(toward);
                const float sx = p.x - d.x * reach, sz = p.z - d.z * reach;
                const Cell& under = grid.cell(static_cast<int>(std::floor(p.x / t)), static_cast<int>(std::floor(-p.z / t)));
                bool level = true;  // the body has room on the prop's own floor
                for (float ox : {-4.0f, 4.0f})
                    for (float oz : {-4.0f, 4.0f}) {
                        const Cell& c = grid.cell(static_cast<int>(std::floor((sx + ox) / t)),
                                                  static_cast<int>(std::floor(-(sz + oz) / t)));
                        level = level && c.exists && c.floor == under.floor;
                    }
                if (!level) continue;
                const bool crowded = std::any_of(compiled.scene.props.begin(), compiled.scene.props.end(), [&](const PropRecord& o) {
                    return &o != &p && !o.ghost &&
                           std::hypot(o.x - sx, o.z - sz) < HalfWidth(o.model) * o.scale + engine3d::kBodyRadius + 1;
                });
                if (crowded) continue;  // another prop stands where the player would start
                engine.CameraSetPosition(sx, under.floor + engine3d::kEyeHeight, sz);
                engine.CameraSetRotation(toward, 0);
                for (int f = 0; f < 60; ++f) engine.CameraMove(speed);
                float x, y, z;
                engine.CameraGetPosition(x, y, z);
                bool free = false;
                for (int away = 0; away < 8 && !free; ++away) {
                    engine.CameraSetPosition(x, y, z);
                    engine.CameraSetRotation(static_cast<float>(away) * 45, 0);
                    for (int f = 0; f < 20; ++f) engine.CameraMove(speed);
                    float ax, ay, az;
                    engine.CameraGetPosition(ax, ay, az);
                    free = std::hypot(ax - x, az - z) > 0.5f * 20 * speed;
                }
                EXPECT_TRUE(free) << map.label << ": " << p.model << " at " << p.x << ", " << p.z
                                  << " holds the player who walked into it heading " << toward << " at " << x << ", "
                                  << y << ", " << z;
            }
        }
    });
}

TEST(QuestWalking, ThePlayerWalksFromEachEntryToEveryTriggerAndEnemy) {
    WalkEachShippedLevel([](Engine3D& engine, const TiledMap& map, const MapGrid& grid, const CompiledLevel& compiled) {
        const float t = grid.tileSize();
        auto cellOf = [&](float x, float z) {
            return Cells{static_cast<int>(std::floor(x / t)), static_cast<int>(std::floor(-z / t))};
        };
        // Solid props, each with the player's body around it.
        std::vector<Obstacle> obstacles;
        for (const PropRecord& p : compiled.scene.props)
            if (!p.ghost) obstacles.push_back({p.x, p.z, HalfWidth(p.model) * p.scale + engine3d::kBodyRadius});


        struct Goal {
            std::string what;
            float x, y, z, radius;
        };
        std::vector<Goal> goals;
        for (const auto* list : {&compiled.level.actionTriggers, &compiled.level.locationTriggers})
            for (const TriggerRecord& tr : *list) goals.push_back({"trigger to " + tr.targetNode, tr.x, tr.y, tr.z, tr.radius});
        for (const EnemyRecord& e : compiled.level.enemies)
            if (e.hostile) goals.push_back({e.name, e.startX, e.startY, e.startZ, e.meleeRange + 8});

        const float speed = compiled.level.header.playerSpeed;
        for (const auto& [entryName, entry] : compiled.entries)
            for (const Goal& goal : goals) {
                const std::vector<Cells> path = PathOf(grid, obstacles, cellOf(entry.x, entry.z), cellOf(goal.x, goal.z));
                ASSERT_FALSE(path.empty()) << map.label << ": no way from " << entryName << " to " << goal.what;
                engine.CameraSetPosition(entry.x, entry.y, entry.z);
                float x = entry.x, y = entry.y, z = entry.z;
                bool stuck = false;
                for (size_t i = 1; i < path.size() && !stuck; ++i) {
                    const bool last = i + 1 == path.size();
                    const float wx = last ? goal.x : (static_cast<float>(path[i].first) + 0.5f) * t;
                    const float wz = last ? goal.z : -(static_cast<float>(path[i].second) + 0.5f) * t;
                    int frames = 0;
                    while (std::hypot(wx - x, wz - z) > (last ? 2.0f : 3.0f) && !stuck) {
                        if (last && engine.Distance(x, y, z, goal.x, goal.y, goal.z) < goal.radius) break;
                        engine.CameraSetRotation(engine3d::HeadingTowards(wx - x, wz - z), 0);
                        engine.CameraMove(speed);
                        engine.CameraGetPosition(x, y, z);
                        stuck = ++frames > 600;
                    }
                }
                EXPECT_FALSE(stuck) << map.label << ": from " << entryName << " to " << goal.what << ", stuck at "
                                    << x << ", " << y << ", " << z;
                EXPECT_LT(engine.Distance(x, y, z, goal.x, goal.y, goal.z), goal.radius)
                    << map.label << ": from " << entryName << " to " << goal.what;
            }
    });
}

}  // namespace
}  // namespace tv::levels
