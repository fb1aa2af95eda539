/*
 * Tests that FaceMesh turns added faces into drawable and collision meshes. buildMesh splits the
 * faces into one buffer per texture and flag combination and cuts large faces into a vertex grid.
 * buildCollisionMesh keeps only faces that are not passable, adds back sides for two-sided ones,
 * and returns null when there are no faces. Faces are found by 1-based number in the order they
 * were added, and every mesh returned is dropped by the caller.
 */
#include <irrlicht.h>

#include <gtest/gtest.h>

#include "platform/irrlicht/FaceMesh.h"

namespace tv {
namespace {

using namespace irr;

// A square on y = 0 with corners (0,0,s), (s,0,s), (s,0,0), (0,0,0). Only three uv pairs are
// given, for corners 1 to 3.
FaceMesh::Face square(float size, int texture = 1) {
    FaceMesh::Face f;
    f.corners = {0, 0, size, size, 0, size, size, 0, 0, 0, 0, 0};  // a floor, front up
    f.uv = {0, 0, 2, 0, 2, 3};
    f.texture = texture;
    return f;
}

TEST(FaceMeshTest, LargeFacesAreDrawnAsAGridSmallOnesAsOneQuad) {
    struct Case {
        float size;
        u32 vertices;
    };
    // Sizes 8 and 16 stay one quad of 4 vertices. Size 40 becomes a 4x4 vertex grid (16), and 1000
    // a 9x9 grid (81).
    for (const Case& c : {Case{8, 4}, Case{16, 4}, Case{40, 16}, Case{1000, 81}}) {
        FaceMesh faces;
        faces.add(square(c.size));
        std::vector<FaceMesh::Group> groups;
        scene::SMesh* mesh = faces.buildMesh(groups);
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
        EXPECT_EQ(mesh->getMeshBuffer(0)->getVertexCount(), c.vertices) << c.size;
        mesh->drop();
    }
}

TEST(FaceMeshTest, TheGridKeepsTheCornersTextureAndFacesUp) {
    FaceMesh faces;
    faces.add(square(40));
    std::vector<FaceMesh::Group> groups;
    scene::SMesh* mesh = faces.buildMesh(groups);
    const auto* v = static_cast<const video::S3DVertex*>(mesh->getMeshBuffer(0)->getVertices());
    const u32 n = mesh->getMeshBuffer(0)->getVertexCount();
    EXPECT_EQ(v[0].TCoords, core::vector2df(0, 0));
    // The grid's last vertex is corner 3, at (40, 0, 0), with corner 3's uv (2, 3).
    EXPECT_EQ(v[n - 1].TCoords, core::vector2df(2, 3)) << "corner 3";
    EXPECT_EQ(v[n - 1].Pos, core::vector3df(40, 0, 0));
    for (u32 i = 0; i < n; ++i) EXPECT_NEAR(v[i].Normal.Y, 1, 1e-5f);
    // Every drawn triangle faces the same way as the face.
    const u16* idx = mesh->getMeshBuffer(0)->getIndices();
    // Each triangle's winding must give an upward normal, so the grid triangles are not flipped.
    for (u32 i = 0; i < mesh->getMeshBuffer(0)->getIndexCount(); i += 3) {
        const core::triangle3df t(v[idx[i]].Pos, v[idx[i + 1]].Pos, v[idx[i + 2]].Pos);
        EXPECT_GT(t.getNormal().Y, 0) << i;
    }
    mesh->drop();
}

// Faces 1 and 4 (texture 1) share a buffer even though face 2 comes between them. Face 2 (texture
// 2) gets its own, and face 3 (texture 1, full bright) is split off by its flag: 3 buffers.
TEST(FaceMeshTest, BuffersGroupFacesByTextureAndFlags) {
    FaceMesh faces;
    faces.add(square(8, 1));
    faces.add(square(8, 2));
    faces.add(square(8, 1));
    faces.find(3)->fullBright = true;
    faces.add(square(8, 1));
    std::vector<FaceMesh::Group> groups;
    scene::SMesh* mesh = faces.buildMesh(groups);
    EXPECT_EQ(mesh->getMeshBufferCount(), 3u);
    EXPECT_EQ(groups.size(), 3u);
    mesh->drop();
    EXPECT_EQ(faces.find(5), nullptr);
    EXPECT_EQ(faces.find(0), nullptr);
}

// The 1000-size face is not gridded here: 6 indices. The two-sided face adds front and back: 12.
// The passable face adds nothing.
TEST(FaceMeshTest, CollisionHoldsSolidFacesWithBackSidesForTwoSidedOnes) {
    FaceMesh faces;
    EXPECT_EQ(faces.buildCollisionMesh(), nullptr);
    faces.add(square(1000));
    faces.add(square(8));
    faces.find(2)->twoSided = true;
    faces.add(square(8));
    faces.find(3)->passable = true;
    scene::SMesh* mesh = faces.buildCollisionMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getIndexCount(), 6u + 12u) << "two triangles, whatever the size";
    mesh->drop();
}

}  // namespace
}  // namespace tv
