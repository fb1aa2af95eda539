#include <irrlicht.h>

#include "platform/irrlicht/FaceMesh.h"

#include <map>
#include <tuple>

namespace tv {

using namespace irr;

namespace {

// Mesh buffers index with 16 bits: start a new buffer before 65536 vertices.
constexpr u32 kMaxFacesPerBuffer = 16000;

core::vector3df corner(const FaceCorners& c, int i) {
    return {c[static_cast<size_t>(i * 3)], c[static_cast<size_t>(i * 3 + 1)], c[static_cast<size_t>(i * 3 + 2)]};
}

// Corner 4 completes the parallelogram of the first three corners' texture coordinates.
core::vector2df uvOf(const FaceUV& uv, int i) {
    if (i < 3) return {uv[static_cast<size_t>(i * 2)], uv[static_cast<size_t>(i * 2 + 1)]};
    return {uv[0] + uv[4] - uv[2], uv[1] + uv[5] - uv[3]};
}

void appendFace(scene::SMeshBuffer& buffer, const FaceMesh::Face& face) {
    const core::vector3df a = corner(face.corners, 0), b = corner(face.corners, 1), c = corner(face.corners, 2);
    // Corners go clockwise seen from the front, so this normal faces the viewer there.
    core::vector3df normal = (b - a).crossProduct(c - a);
    normal.normalize();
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
        for (size_t start = 0; start < members.size(); start += kMaxFacesPerBuffer) {
            auto* buffer = new scene::SMeshBuffer();
            const size_t end = std::min(members.size(), start + kMaxFacesPerBuffer);
            buffer->Vertices.reallocate(static_cast<u32>((end - start) * 4));
            buffer->Indices.reallocate(static_cast<u32>((end - start) * 6));
            for (size_t i = start; i < end; ++i) appendFace(*buffer, *members[i]);
            buffer->recalculateBoundingBox();
            buffer->setHardwareMappingHint(scene::EHM_STATIC);
            mesh->addMeshBuffer(buffer);
            buffer->drop();
            groups.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key)});
        }
    }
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
