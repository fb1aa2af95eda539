#pragma once
#include <functional>
#include <vector>

#include <SMesh.h>

#include "platform/Engine3D.h"

namespace tv {

// The scene's faces (four-cornered polygons of the scene file), kept as data and turned
// into one batched mesh: a mesh buffer per texture and drawing flags, so thousands of faces
// cost a handful of draw calls.
class FaceMesh {
public:
    struct Face {
        FaceCorners corners{};
        FaceUV uv{};
        int texture = 0;
        bool twoSided = false;    // flag 1
        bool passable = false;    // flag 2
        bool fullBright = false;  // flag 3
    };
    // What one mesh buffer draws: the faces with this texture and these flags.
    struct Group {
        int texture = 0;
        bool twoSided = false;
        bool fullBright = false;
    };

    int add(const Face& face);  // returns the face's handle, from 1
    Face* find(int handle);
    size_t size() const { return faces_.size(); }

    // The drawable mesh and, for each of its buffers in order, the group it draws.
    irr::scene::SMesh* buildMesh(std::vector<Group>& groups) const;
    // Triangles of every solid face, wound so that they stop what comes at their front;
    // two-sided faces stop from both sides. Null when there is no solid face.
    irr::scene::SMesh* buildCollisionMesh() const;

private:
    std::vector<Face> faces_;
};

}  // namespace tv
