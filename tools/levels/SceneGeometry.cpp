#include "SceneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace tv::levels {

namespace {

struct Vec {
    float x, y, z;
};

// What one cell contributes to a merged face: its height and surface.
struct Slot {
    float y = 0;
    Surface surface;
    bool operator==(const Slot&) const = default;
};

void AddFace(SceneFile& scene, const Surface& s, const Vec (&c)[4], float across, float down, float textureSize) {
    FaceRecord f;
    f.twoSided = s.twoSided;
    f.passable = s.passable;
    f.fullBright = s.fullBright;
    f.texture = scene.texture(s.texture);
    f.tileAcross = across / textureSize;
    f.tileDown = down / textureSize;
    for (int i = 0; i < 4; ++i) {
        f.corners[static_cast<size_t>(i * 3)] = c[i].x;
        f.corners[static_cast<size_t>(i * 3 + 1)] = c[i].y;
        f.corners[static_cast<size_t>(i * 3 + 2)] = c[i].z;
    }
    scene.faces.push_back(f);
}

// Merges equal slots of a grid into rectangles of at most kMaxMerge x kMaxMerge cells and
// calls emit(x0, y0, x1, y1, slot) for each, bounds inclusive.
template <class Emit>
void MergeRectangles(int w, int h, const std::vector<std::optional<Slot>>& slots, Emit emit) {
    std::vector<bool> used(slots.size(), false);
    auto at = [&](int x, int y) { return static_cast<size_t>(y * w + x); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto& s = slots[at(x, y)];
            if (!s || used[at(x, y)]) continue;
            auto same = [&](int cx, int cy) { return !used[at(cx, cy)] && slots[at(cx, cy)] == s; };
            int x1 = x;
            while (x1 + 1 < w && x1 + 1 - x < kMaxMerge && same(x1 + 1, y)) ++x1;
            int y1 = y;
            while (y1 + 1 < h && y1 + 1 - y < kMaxMerge) {
                bool rowMatches = true;
                for (int cx = x; cx <= x1 && rowMatches; ++cx) rowMatches = same(cx, y1 + 1);
                if (!rowMatches) break;
                ++y1;
            }
            for (int cy = y; cy <= y1; ++cy)
                for (int cx = x; cx <= x1; ++cx) used[at(cx, cy)] = true;
            emit(x, y, x1, y1, *s);
        }
}

void HorizontalFaces(const MapGrid& grid, SceneFile& scene) {
    const int w = grid.width(), h = grid.height();
    const float t = grid.tileSize();
    enum Kind { Top, Under, Roof };
    for (Kind kind : {Top, Under, Roof}) {
        std::vector<std::optional<Slot>> slots(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Cell& c = grid.cell(x, y);
                if (!c.exists) continue;
                auto& slot = slots[static_cast<size_t>(y * w + x)];
                if (kind == Top) slot = Slot{c.floor, grid.topOf(c, x, y)};
                if (kind == Under && c.ceiling) slot = Slot{*c.ceiling, grid.underOf(c, x, y)};
                if (kind == Roof && c.roof && *c.roof > *c.ceiling) slot = Slot{*c.roof, grid.roofOf(c, x, y)};
            }
        MergeRectangles(w, h, slots, [&](int x0, int y0, int x1, int y1, const Slot& s) {
            const float west = static_cast<float>(x0) * t, east = static_cast<float>(x1 + 1) * t;
            const float north = -static_cast<float>(y0) * t, south = -static_cast<float>(y1 + 1) * t;
            const float across = east - west, down = north - south;
            if (kind == Under) {
                // Seen from below: corners clockwise looking up.
                const Vec c[4] = {{west, s.y, south}, {east, s.y, south}, {east, s.y, north}, {west, s.y, north}};
                AddFace(scene, s.surface, c, across, down, grid.textureSize());
            } else {
                // Seen from above: north-west, north-east, south-east, south-west.
                const Vec c[4] = {{west, s.y, north}, {east, s.y, north}, {east, s.y, south}, {west, s.y, south}};
                AddFace(scene, s.surface, c, across, down, grid.textureSize());
            }
        });
    }
}

// A vertical face on one edge of a cell, seen from that cell.
struct Span {
    float bottom = 0, top = 0;
    Surface surface;
    bool operator==(const Span&) const = default;
};

constexpr float kOpen = std::numeric_limits<float>::infinity();

// The top of what hangs over a doorway into a cell with a ceiling, seen from a cell without
// one: its roof, or else as high as the highest of its neighbours.
float LintelTop(const MapGrid& grid, int x, int y) {
    const Cell& c = grid.cell(x, y);
    if (c.roof) return *c.roof;
    float top = *c.ceiling;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const Cell& n = grid.cell(x + dx, y + dy);
        if (n.exists) top = std::max(top, n.floor);
    }
    return top;
}

// The lower and upper faces that cell (x, y) sees toward its neighbour (nx, ny).
std::pair<std::optional<Span>, std::optional<Span>> SpansToward(const MapGrid& grid, int x, int y, int nx, int ny) {
    const Cell& a = grid.cell(x, y);
    const Cell& b = grid.cell(nx, ny);
    std::pair<std::optional<Span>, std::optional<Span>> out;
    if (!a.exists) return out;
    const float ceilingA = a.ceiling ? *a.ceiling : kOpen;
    if (!b.exists) {
        const float top = a.ceiling ? *a.ceiling : a.floor + grid.edgeHeight();
        out.first = Span{a.floor, top, grid.sideOf(a, x, y)};
        return out;
    }
    if (b.floor > a.floor) out.first = Span{a.floor, std::min(b.floor, ceilingA), grid.sideOf(b, nx, ny)};
    if (b.ceiling && *b.ceiling < ceilingA) {
        const float bottom = std::max(*b.ceiling, a.floor);
        const float top = a.ceiling ? *a.ceiling : LintelTop(grid, nx, ny);
        if (top > bottom) out.second = Span{bottom, top, grid.sideOf(b, nx, ny)};
    }
    return out;
}

// Faces along the edges of every cell on the side (dx, dy), merging runs along the edge.
void EdgeFaces(const MapGrid& grid, SceneFile& scene, int dx, int dy) {
    const float t = grid.tileSize();
    const bool rows = dy != 0;  // the edges run along x
    const int lines = rows ? grid.height() : grid.width();
    const int length = rows ? grid.width() : grid.height();
    // The face looks back into the cell, away from the neighbour.
    const Vec normal{static_cast<float>(-dx), 0, static_cast<float>(dy)};
    // Seen from the front, the viewer's right: up x (-normal) in the engine's axes.
    const Vec right{-normal.z, 0, normal.x};
    for (int line = 0; line < lines; ++line) {
        for (int part = 0; part < 2; ++part) {
            std::vector<std::optional<Span>> spans(static_cast<size_t>(length));
            for (int i = 0; i < length; ++i) {
                const int x = rows ? i : line, y = rows ? line : i;
                auto both = SpansToward(grid, x, y, x + dx, y + dy);
                spans[static_cast<size_t>(i)] = part == 0 ? both.first : both.second;
            }
            for (int i = 0; i < length;) {
                const auto& s = spans[static_cast<size_t>(i)];
                if (!s) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j + 1 < length && j + 1 - i < kMaxMerge && spans[static_cast<size_t>(j + 1)] == s) ++j;
                // The edge's two ends in the scene.
                Vec p0, p1;
                if (rows) {
                    const float z = -static_cast<float>(dy > 0 ? line + 1 : line) * t;
                    p0 = {static_cast<float>(i) * t, 0, z};
                    p1 = {static_cast<float>(j + 1) * t, 0, z};
                } else {
                    const float x = static_cast<float>(dx > 0 ? line + 1 : line) * t;
                    p0 = {x, 0, -static_cast<float>(i) * t};
                    p1 = {x, 0, -static_cast<float>(j + 1) * t};
                }
                const bool p0Left = (p1.x - p0.x) * right.x + (p1.z - p0.z) * right.z > 0;
                const Vec l = p0Left ? p0 : p1, r = p0Left ? p1 : p0;
                const Vec c[4] = {{l.x, s->top, l.z}, {r.x, s->top, r.z}, {r.x, s->bottom, r.z}, {l.x, s->bottom, l.z}};
                AddFace(scene, s->surface, c, static_cast<float>(j - i + 1) * t, s->top - s->bottom,
                        grid.textureSize());
                i = j + 1;
            }
        }
    }
}

}  // namespace

void BuildGeometry(const MapGrid& grid, SceneFile& scene) {
    HorizontalFaces(grid, scene);
    EdgeFaces(grid, scene, 0, -1);  // north neighbours
    EdgeFaces(grid, scene, 0, 1);   // south
    EdgeFaces(grid, scene, -1, 0);  // west
    EdgeFaces(grid, scene, 1, 0);   // east
}

}  // namespace tv::levels
