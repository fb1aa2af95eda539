// The faces a map's cells make: each looks into open space and turns its back on solid
// ground, at the heights the tiles give, merged where cells agree.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixtures.h"
#include "MapGrid.h"
#include "SceneGeometry.h"

namespace tv::levels {
namespace {

using test::CompileFixture;
using test::FixturePath;

struct V {
    float x, y, z;
};
V Corner(const FaceRecord& f, int i) {
    return {f.corners[static_cast<size_t>(i * 3)], f.corners[static_cast<size_t>(i * 3 + 1)],
            f.corners[static_cast<size_t>(i * 3 + 2)]};
}
// The side a face is drawn and solid on: (b - a) x (c - a), as the engine takes it.
V Normal(const FaceRecord& f) {
    const V a = Corner(f, 0), b = Corner(f, 1), c = Corner(f, 2);
    const V u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - a.x, c.y - a.y, c.z - a.z};
    V n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
    const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return {n.x / len, n.y / len, n.z / len};
}
V Centre(const FaceRecord& f) {
    V s{0, 0, 0};
    for (int i = 0; i < 4; ++i) s = {s.x + Corner(f, i).x / 4, s.y + Corner(f, i).y / 4, s.z + Corner(f, i).z / 4};
    return s;
}

// Open space: above a cell's floor and below its ceiling, if any.
bool Open(const MapGrid& grid, V p) {
    const int x = static_cast<int>(std::floor(p.x / grid.tileSize()));
    const int y = static_cast<int>(std::floor(-p.z / grid.tileSize()));
    const Cell& c = grid.cell(x, y);
    return c.exists && p.y > c.floor && (!c.ceiling || p.y < *c.ceiling);
}

TEST(LevelGeometry, EveryFaceLooksIntoOpenSpaceWithSolidBehindIt) {
    const TiledMap map = LoadTiledMap(FixturePath("room.tmj"));
    const MapGrid grid(map);
    const CompiledLevel level = CompileMap(map);
    ASSERT_FALSE(level.scene.faces.empty());
    for (const FaceRecord& f : level.scene.faces) {
        const V n = Normal(f), c = Centre(f);
        const V front{c.x + n.x * 0.5f, c.y + n.y * 0.5f, c.z + n.z * 0.5f};
        const V back{c.x - n.x * 0.5f, c.y - n.y * 0.5f, c.z - n.z * 0.5f};
        EXPECT_TRUE(Open(grid, front)) << "face at " << c.x << ", " << c.y << ", " << c.z << " looks into rock";
        EXPECT_FALSE(Open(grid, back)) << "face at " << c.x << ", " << c.y << ", " << c.z << " has open space behind";
    }
}

// A vertical face on the edge x = edgeX (or z = edgeZ), looking along `normal`.
const FaceRecord* FindWall(const CompiledLevel& level, V normal, float bottom, float top, V near) {
    for (const FaceRecord& f : level.scene.faces) {
        const V n = Normal(f), c = Centre(f);
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 4; ++i) lo = std::min(lo, Corner(f, i).y), hi = std::max(hi, Corner(f, i).y);
        if (std::fabs(n.x - normal.x) < 1e-4f && std::fabs(n.y - normal.y) < 1e-4f && std::fabs(n.z - normal.z) < 1e-4f &&
            lo == bottom && hi == top && std::fabs(c.x - near.x) <= 8 && std::fabs(c.z - near.z) <= 8)
            return &f;
    }
    return nullptr;
}

TEST(LevelGeometry, WallsRisersCeilingsAndLintelsStandAtTheTilesHeights) {
    const CompiledLevel level = CompileFixture("room.tmj");
    struct Case {
        const char* what;
        V normal;
        float bottom, top;
        V near;  // the face's centre, within half a tile
    };
    // Tiles are 16 units: cell (x, y) spans x 16x..16x+16 and z -16y-16..-16y.
    const Case cases[] = {
        {"the block north of (1,1) faces south into the room", {0, 0, -1}, 0, 24, {24, 12, -16}},
        {"the block west of (1,1) faces east", {1, 0, 0}, 0, 24, {16, 12, -24}},
        {"the step (3,1) rises 4 above (2,1), facing west", {-1, 0, 0}, 0, 4, {48, 2, -24}},
        {"the step's east block faces west from its own floor", {-1, 0, 0}, 4, 24, {64, 14, -24}},
        {"the ceiling of (1,2) hangs over (2,2) up to the blocks' height", {1, 0, 0}, 16, 24, {32, 20, -40}},
        {"and over (1,1), facing north", {0, 0, 1}, 16, 24, {24, 20, -32}},
        {"the block west of (1,2) stops at its ceiling", {1, 0, 0}, 0, 16, {16, 8, -40}},
    };
    for (const Case& c : cases) EXPECT_NE(FindWall(level, c.normal, c.bottom, c.top, c.near), nullptr) << c.what;

    int ceilings = 0;
    for (const FaceRecord& f : level.scene.faces)
        if (Normal(f).y < -0.99f) {
            ++ceilings;
            EXPECT_EQ(Corner(f, 0).y, 16);
        }
    EXPECT_EQ(ceilings, 1);
}

TEST(LevelGeometry, EqualNeighbouringFloorsMergeAndRepeatTheirTexturePerTile) {
    const CompiledLevel level = CompileFixture("room.tmj");
    // Floors at height 0: the 2 x 2 square (1..2, 1..2) in one face and (3, 2) alone.
    std::vector<const FaceRecord*> floors;
    for (const FaceRecord& f : level.scene.faces)
        if (Normal(f).y > 0.99f && Corner(f, 0).y == 0) floors.push_back(&f);
    ASSERT_EQ(floors.size(), 2u);
    EXPECT_EQ(floors[0]->tileAcross, 2);
    EXPECT_EQ(floors[0]->tileDown, 2);
    EXPECT_EQ(floors[1]->tileAcross, 1);
    // Textures are handles of the scene's "T" records, in order of first use.
    EXPECT_EQ(level.scene.textures[static_cast<size_t>(floors[0]->texture - 1)].file, "grass.bmp");
}

TEST(LevelGeometry, LongRunsSplitSoLightsStillShowOnThem) {
    // A 20 x 3 corridor: its floor and its long walls come in pieces of at most eight tiles.
    const CompiledLevel level = CompileFixture("other.tmj", [](nlohmann::json& map) {
        map["width"] = 20;
        map["layers"][0]["width"] = 20;
        map["layers"][0]["data"] = std::vector<int>(60, 1);
    });
    for (const FaceRecord& f : level.scene.faces) {
        EXPECT_LE(f.tileAcross, kMaxMerge);
        EXPECT_LE(f.tileDown, kMaxMerge);
    }
}

}  // namespace
}  // namespace tv::levels
