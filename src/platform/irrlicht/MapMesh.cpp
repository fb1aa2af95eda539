/*
 * This code turns a checked Quake 3 map's faces into one Irrlicht mesh. Polygon and mesh faces
 * copy their vertices and indices. Patches are tessellated by quadratic interpolation of every
 * vertex attribute. Each face is gathered into a piece with piece-local indices, then appended to
 * a buffer chosen by its texture and light map pair. A fresh buffer starts whenever appending
 * would pass 65535 vertices.
 */
#include "platform/irrlicht/MapMesh.h"

#include <map>
#include <utility>

#include <irrlicht.h>

#include "platform/formats/FormatLimits.h"

namespace tv {

using namespace irr;

namespace {

using formats::Q3Map;

// A vertex's attributes as numbers, for interpolating across a curved patch.
struct Point {
    float v[14];  // position 3, normal 3, uv 2, light map uv 2, colour 4
};

Point ToPoint(const Q3Map::Vertex& q) {
    return {{q.position[0], q.position[1], q.position[2], q.normal[0], q.normal[1], q.normal[2], q.uv[0], q.uv[1],
             q.lightMapUv[0], q.lightMapUv[1], float(q.colour[0]), float(q.colour[1]), float(q.colour[2]),
             float(q.colour[3])}};
}

Point Quadratic(const Point& a, const Point& b, const Point& c, float t) {
    Point p;
    const float s = 1 - t;
    // This is a quadratic Bézier. t = 0 gives a, t = 1 gives c, and t = 0.5 gives 0.25a + 0.5b +
    // 0.25c.
    for (int i = 0; i < 14; ++i) p.v[i] = s * s * a.v[i] + 2 * s * t * b.v[i] + t * t * c.v[i];
    return p;
}

// Quake's z-up axes to the engine's y-up ones; the triangles keep their corner order.
video::S3DVertex2TCoords ToVertex(const Point& p) {
    video::S3DVertex2TCoords v;
    v.Pos.set(p.v[0], p.v[2], p.v[1]);
    v.Normal.set(p.v[3], p.v[5], p.v[4]);
    v.Normal.normalize();
    v.TCoords.set(p.v[6], p.v[7]);
    v.TCoords2.set(p.v[8], p.v[9]);
    // Each channel is clamped to 0–255 and rounded, so 127.6 becomes 128. Point holds the colour
    // as red, green, blue, alpha, while set takes alpha first.
    auto channel = [&](int i) { return static_cast<u32>(core::clamp(p.v[i], 0.0f, 255.0f) + 0.5f); };
    v.Color.set(channel(13), channel(10), channel(11), channel(12));
    return v;
}

struct FacePiece {
    std::vector<video::S3DVertex2TCoords> vertices;
    std::vector<u16> indices;
};

void AddPolygon(const Q3Map& map, const Q3Map::Face& face, FacePiece& out) {
    // The face's mesh-vertex entries are offsets from its first vertex, which match the
    // piece-local positions.
    for (s32 i = 0; i < face.vertexCount; ++i)
        out.vertices.push_back(ToVertex(ToPoint(map.vertices[static_cast<size_t>(face.firstVertex + i)])));
    for (s32 i = 0; i < face.meshVertexCount; ++i)
        out.indices.push_back(static_cast<u16>(map.meshVertices[static_cast<size_t>(face.firstMeshVertex + i)]));
}

// Each 3 x 3 block of control points is a quadratic piece, tessellated into a grid.
void AddPatch(const Q3Map& map, const Q3Map::Face& face, FacePiece& out) {
    constexpr int L = formats::kPatchTessellation;
    const int w = face.patchWidth, h = face.patchHeight;
    auto control = [&](int row, int column) {
        return ToPoint(map.vertices[static_cast<size_t>(face.firstVertex + row * w + column)]);
    };
    // The blocks step by 2 because neighbours share an edge row or column of control points. A
    // patch 5 wide has blocks at columns 0 and 2.
    for (int pr = 0; pr + 2 < h; pr += 2) {
        for (int pc = 0; pc + 2 < w; pc += 2) {
            const auto first = static_cast<u32>(out.vertices.size());
            // Each block adds (L+1)² vertices. Parameter j runs down the control rows, each
            // producing a row of L+1 vertices across.
            for (int j = 0; j <= L; ++j) {
                const float down = static_cast<float>(j) / L;
                Point column[3];
                for (int c = 0; c < 3; ++c)
                    column[c] = Quadratic(control(pr, pc + c), control(pr + 1, pc + c), control(pr + 2, pc + c), down);
                for (int k = 0; k <= L; ++k)
                    out.vertices.push_back(ToVertex(Quadratic(column[0], column[1], column[2], static_cast<float>(k) / L)));
            }
            for (int j = 0; j < L; ++j)
                for (int k = 0; k < L; ++k) {
                    // This makes two triangles per grid cell. With L = 2, a block gives 9 vertices
                    // and 4 cells, which is 24 indices.
                    const u32 at = first + static_cast<u32>(k * (L + 1) + j);
                    for (u32 i : {at, at + L + 1, at + L + 2, at, at + L + 2, at + 1}) out.indices.push_back(static_cast<u16>(i));
                }
        }
    }
}

scene::SMeshBufferLightMap* NewBuffer(scene::SMesh* mesh, video::ITexture* texture, video::ITexture* lightMap) {
    auto* buffer = new scene::SMeshBufferLightMap();
    video::SMaterial& m = buffer->Material;
    m.Lighting = false;
    m.BackfaceCulling = true;
    m.setTexture(0, texture);
    m.setTexture(1, lightMap);
    // The light map is modulated at four times strength when present.
    m.MaterialType = lightMap ? video::EMT_LIGHTMAP_M4 : video::EMT_SOLID;
    buffer->setHardwareMappingHint(scene::EHM_STATIC);
    mesh->addMeshBuffer(buffer);
    // addMeshBuffer takes its own reference, so dropping the creation reference leaves the
    // returned buffer alive as long as the mesh.
    buffer->drop();
    return buffer;
}

}  // namespace

scene::SMesh* BuildMapMesh(const Q3Map& map, const std::vector<MapSurface>& surfaces,
                           const std::vector<video::ITexture*>& lightMaps) {
    auto* mesh = new scene::SMesh();
    std::map<std::pair<video::ITexture*, video::ITexture*>, scene::SMeshBufferLightMap*> open;
    FacePiece piece;
    for (const Q3Map::Face& face : map.faces) {
        // surfaces must have an entry for every face.texture value. Faces whose surface is not
        // drawn add nothing.
        const MapSurface& surface = surfaces[static_cast<size_t>(face.texture)];
        if (!surface.drawn) continue;
        piece.vertices.clear();
        piece.indices.clear();
        if (face.type == Q3Map::kPolygon || face.type == Q3Map::kMesh)
            AddPolygon(map, face, piece);
        else if (face.type == Q3Map::kPatch)
            AddPatch(map, face, piece);
        // Face types other than polygon, mesh and patch produce an empty piece and are skipped.
        if (piece.indices.empty()) continue;

        video::ITexture* lightMap = face.lightMap >= 0 ? lightMaps[static_cast<size_t>(face.lightMap)] : nullptr;
        scene::SMeshBufferLightMap*& buffer = open[{surface.texture, lightMap}];
        // A full buffer is replaced in `open` by a new one. The old buffer stays in the mesh but
        // takes no more faces. The 65535 check keeps base + i within u16.
        if (!buffer || buffer->Vertices.size() + piece.vertices.size() > 65535)
            buffer = NewBuffer(mesh, surface.texture, lightMap);
        const auto base = static_cast<u16>(buffer->Vertices.size());
        for (const auto& v : piece.vertices) buffer->Vertices.push_back(v);
        for (u16 i : piece.indices) buffer->Indices.push_back(static_cast<u16>(base + i));
    }
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) mesh->getMeshBuffer(i)->recalculateBoundingBox();
    mesh->recalculateBoundingBox();
    return mesh;
}

}  // namespace tv
