#pragma once
// Posable low-polygon meshes: primitives bound to bones of a small skeleton, with texture
// coordinates in rectangles of a skin atlas. Coordinates are the engine's: y up, and a model
// faces +x (the MD2 convention).
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace tv::assets {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalise(Vec3 a) { double l = length(a); return l > 1e-12 ? a * (1 / l) : Vec3{0, 1, 0}; }

// Affine transform: 3x3 rotation/scale and a translation.
struct Mat {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;
    Vec3 apply(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + t.x, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + t.y,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + t.z};
    }
    Vec3 rotate(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};
Mat operator*(const Mat& a, const Mat& b);
Mat translation(Vec3 t);
// Rotation by Euler angles in radians: about x (roll), then z (pitch), then y (yaw).
Mat rotation(double rx, double ry, double rz);

struct UvRect {
    double u0, v0, u1, v1; // in pixels of the skin
};

// One joint: its pivot in the rest pose and its parent (-1 for the root).
struct Bone {
    std::string name;
    int parent = -1;
    Vec3 pivot;
};

// A bone's local rotation in one frame (radians) and, for the root only, a translation.
struct BonePose {
    double rx = 0, ry = 0, rz = 0;
};
struct Pose {
    std::vector<BonePose> bones;
    Vec3 rootOffset;
    double rootPitch = 0;  // whole-body tilt about the z axis around rootPivot (falling over)
    double rootRoll = 0;   // about the x axis (falling on the side)
    Vec3 rootPivot;
};

class Mesh {
public:
    int addBone(const std::string& name, int parent, Vec3 pivot);
    int bone(const std::string& name) const;
    size_t boneCount() const { return bones_.size(); }

    // A box whose bottom face (w0 x d0 at y0) and top face (w1 x d1 at y1) may differ, centred on
    // (cx, cz); its texture is unwrapped into the rectangle: four sides across the top three
    // quarters starting with the front (+x), top and bottom in the last quarter.
    void taperedBox(int bone, double cx, double cz, double y0, double y1, double w0, double d0, double w1, double d1, UvRect uv);
    void box(int bone, Vec3 centre, Vec3 size, UvRect uv);
    // An ellipsoid with its texture wrapped around it, the front (+x) at the rectangle's middle.
    void ellipsoid(int bone, Vec3 centre, Vec3 radii, UvRect uv, int slices = 10, int stacks = 7);
    // A cylinder or cone from a to b (radii ra, rb).
    void cylinder(int bone, Vec3 a, Vec3 b, double ra, double rb, UvRect uv, int sides = 8);
    // A thin two-sided quad (leaves, flames): corners a, b, c, d.
    void quad(int bone, Vec3 a, Vec3 b, Vec3 c, Vec3 d, UvRect uv);

    // Positions of primitives added from now on are mapped through this transform (identity by
    // default): lets a part be modelled where it sits in a pose and bound in the rest pose.
    void setTransform(const Mat& m) { xf_ = m; }

    // World positions of every vertex in a pose.
    std::vector<Vec3> posed(const Pose& pose) const;
    Pose restPose() const;

    struct Vertex {
        Vec3 p;
        int bone;
        double u, v;
    };
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::array<int, 3>>& triangles() const { return triangles_; }

private:
    int addVertex(int bone, Vec3 p, double u, double v);
    void addTriangle(int a, int b, int c);
    // Convex primitives turn each triangle so that its normal (b-a)x(c-a) points away from the
    // primitive's centre: the engine's front side.
    bool orient_ = false;
    Mat xf_;
    Vec3 centre_;
    std::vector<Bone> bones_;
    std::vector<Vertex> vertices_;
    std::vector<std::array<int, 3>> triangles_;
};

} // namespace tv::assets
