#include <irrlicht.h>

#include "platform/irrlicht/FaceMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace tv {

using namespace irr;

namespace {

// Mesh buffers index with 16 bits: start a new buffer before 65536 vertices.
constexpr u32 kMaxVerticesPerBuffer = 65000;
// Lights shine on vertices, so large faces are drawn as a grid of cells at most this big
// (and at most this many across), or a light in the middle of a floor would not show.
constexpr f32 kLightCell = 16.0f;
constexpr int kMaxCells = 8;

core::vector3df corner(const FaceCorners& c, int i) {
    return {c[static_cast<size_t>(i * 3)], c[static_cast<size_t>(i * 3 + 1)], c[static_cast<size_t>(i * 3 + 2)]};
}

// Corner 4 completes the parallelogram of the first three corners' texture coordinates.
core::vector2df uvOf(const FaceUV& uv, int i) {
    if (i < 3) return {uv[static_cast<size_t>(i * 2)], uv[static_cast<size_t>(i * 2 + 1)]};
    return {uv[0] + uv[4] - uv[2], uv[1] + uv[5] - uv[3]};
}

core::vector3df faceNormal(const FaceMesh::Face& face) {
    const core::vector3df a = corner(face.corners, 0), b = corner(face.corners, 1), c = corner(face.corners, 2);
    // Corners go clockwise seen from the front, so this normal faces the viewer there.
    core::vector3df normal = (b - a).crossProduct(c - a);
    return normal.normalize();
}

// Cells across (corner 1 to 2) and down (corner 1 to 4) that a face is drawn with.
std::pair<int, int> cellsOf(const FaceMesh::Face& face) {
    auto cells = [](f32 length) { return std::clamp(static_cast<int>(std::ceil(length / kLightCell)), 1, kMaxCells); };
    return {cells(corner(face.corners, 0).getDistanceFrom(corner(face.corners, 1))),
            cells(corner(face.corners, 0).getDistanceFrom(corner(face.corners, 3)))};
}

u32 drawnVertices(const FaceMesh::Face& face) {
    const auto [across, down] = cellsOf(face);
    return static_cast<u32>((across + 1) * (down + 1));
}

// The face as a grid of quads, corners and texture coordinates blended between its four.
void appendDrawnFace(scene::SMeshBuffer& buffer, const FaceMesh::Face& face) {
    const auto [across, down] = cellsOf(face);
    const core::vector3df normal = faceNormal(face);
    const core::vector3df p[4] = {corner(face.corners, 0), corner(face.corners, 1), corner(face.corners, 2),
                                  corner(face.corners, 3)};
    const core::vector2df t[4] = {uvOf(face.uv, 0), uvOf(face.uv, 1), uvOf(face.uv, 2), uvOf(face.uv, 3)};
    const u32 base = buffer.Vertices.size();
    for (int j = 0; j <= down; ++j) {
        const f32 v = static_cast<f32>(j) / static_cast<f32>(down);
        for (int i = 0; i <= across; ++i) {
            const f32 u = static_cast<f32>(i) / static_cast<f32>(across);
            // Bilinear: top edge 1 -> 2, bottom edge 4 -> 3.
            const core::vector3df pos = (p[0] * (1 - u) + p[1] * u) * (1 - v) + (p[3] * (1 - u) + p[2] * u) * v;
            const core::vector2df tex = (t[0] * (1 - u) + t[1] * u) * (1 - v) + (t[3] * (1 - u) + t[2] * u) * v;
            buffer.Vertices.push_back(video::S3DVertex(pos, normal, video::SColor(255, 255, 255, 255), tex));
        }
    }
    const u32 row = static_cast<u32>(across + 1);
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            const u32 a = base + static_cast<u32>(j) * row + static_cast<u32>(i);
            const u32 quad[6] = {a, a + 1, a + row + 1, a, a + row + 1, a + row};
            for (u32 k : quad) buffer.Indices.push_back(static_cast<u16>(k));
        }
}

// The face as two triangles (1, 2, 3) and (1, 3, 4), for collision.
void appendFace(scene::SMeshBuffer& buffer, const FaceMesh::Face& face) {
    const core::vector3df normal = faceNormal(face);
    const u16 base = static_cast<u16>(buffer.Vertices.size());
    for (int i = 0; i < 4; ++i)
        buffer.Vertices.push_back(
            video::S3DVertex(corner(face.corners, i), normal, video::SColor(255, 255, 255, 255), uvOf(face.uv, i)));
    const u16 order[6] = {0, 1, 2, 0, 2, 3};
    for (u16 i : order) buffer.Indices.push_back(static_cast<u16>(base + i));
}

}  // namespace

int FaceMesh::add(const Face& face) {
    faces_.push_back(face);
    return static_cast<int>(faces_.size());
}

FaceMesh::Face* FaceMesh::find(int handle) {
    if (handle < 1 || handle > static_cast<int>(faces_.size())) return nullptr;
    return &faces_[static_cast<size_t>(handle - 1)];
}

scene::SMesh* FaceMesh::buildMesh(std::vector<Group>& groups) const {
    groups.clear();
    std::map<std::tuple<int, bool, bool>, std::vector<const Face*>> byGroup;
    for (const Face& f : faces_) byGroup[{f.texture, f.twoSided, f.fullBright}].push_back(&f);

    auto* mesh = new scene::SMesh();
    for (const auto& [key, members] : byGroup) {
        scene::SMeshBuffer* buffer = nullptr;
        for (const Face* f : members) {
            if (!buffer || buffer->Vertices.size() + drawnVertices(*f) > kMaxVerticesPerBuffer) {
                buffer = new scene::SMeshBuffer();
                buffer->setHardwareMappingHint(scene::EHM_STATIC);
                mesh->addMeshBuffer(buffer);
                buffer->drop();
                groups.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key)});
            }
            appendDrawnFace(*buffer, *f);
        }
    }
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) mesh->getMeshBuffer(i)->recalculateBoundingBox();
    mesh->recalculateBoundingBox();
    return mesh;
}

scene::SMesh* FaceMesh::buildCollisionMesh() const {
    auto* mesh = new scene::SMesh();
    scene::SMeshBuffer* buffer = nullptr;
    for (const Face& f : faces_) {
        if (f.passable) continue;
        if (!buffer || buffer->Vertices.size() + 4 > 65000) {
            buffer = new scene::SMeshBuffer();
            mesh->addMeshBuffer(buffer);
            buffer->drop();
        }
        appendFace(*buffer, f);
        if (f.twoSided) {
            const u16 base = static_cast<u16>(buffer->Vertices.size() - 4);
            const u16 back[6] = {0, 2, 1, 0, 3, 2};
            for (u16 i : back) buffer->Indices.push_back(static_cast<u16>(base + i));
        }
    }
    if (!buffer) {
        mesh->drop();
        return nullptr;
    }
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) mesh->getMeshBuffer(i)->recalculateBoundingBox();
    mesh->recalculateBoundingBox();
    return mesh;
}

}  // namespace tv
