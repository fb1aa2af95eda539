/*
 * Builds meshes of bones, bound vertices and triangles, and poses them. Each primitive sets
 * orient_ and centre_ and then adds vertices through addVertex, which maps positions through the
 * current transform, and triangles through addTriangle, which uses those two fields to fix the
 * winding. So setTransform must come before the primitive it is meant for. posed composes each
 * bone's rotation about its rest pivot with its parent's world matrix and maps every vertex
 * through its own bone's matrix.
 */
#include "Mesh.h"

#include <stdexcept>

namespace tv::assets {

// Composes so that (a*b).apply(v) equals a.apply(b.apply(v)): the 3x3 parts multiply as matrices,
// and the result's translation is b's translation carried through a, including a's own. posed
// depends on this order, with the parent on the left.
Mat operator*(const Mat& a, const Mat& b) {
    Mat r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    r.t = a.apply(b.t);
    return r;
}

Mat translation(Vec3 t) {
    Mat r;
    r.t = t;
    return r;
}

// Applied to a point, the x rotation acts first, then z, then y. Each rotation is right-handed:
// with rz = pi/2, z.m[1][0] = 1 maps +x to +y, so a positive rz tips a vector pointing up towards
// -x.
Mat rotation(double rx, double ry, double rz) {
    Mat x, y, z;
    double c = std::cos(rx), s = std::sin(rx);
    x.m[1][1] = c; x.m[1][2] = -s; x.m[2][1] = s; x.m[2][2] = c;
    c = std::cos(ry); s = std::sin(ry);
    y.m[0][0] = c; y.m[0][2] = s; y.m[2][0] = -s; y.m[2][2] = c;
    c = std::cos(rz); s = std::sin(rz);
    z.m[0][0] = c; z.m[0][1] = -s; z.m[1][0] = s; z.m[1][1] = c;
    return y * (z * x);
}

// Indices count up from 0 in the order bones are added. posed fills world matrices in that order,
// so a parent must be added before its children. A negative parent binds the bone to the pose's
// root transform.
int Mesh::addBone(const std::string& name, int parent, Vec3 pivot) {
    bones_.push_back({name, parent, pivot});
    return int(bones_.size()) - 1;
}

// This is a linear search, so with duplicate names the first one wins. An unknown name throws
// instead of returning an index.
int Mesh::bone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return int(i);
    throw std::runtime_error("no bone named " + name);
}

// The position is stored already mapped through the transform that is current at this call. The
// bone index is not checked here, but posed indexes with it.
int Mesh::addVertex(int bone, Vec3 p, double u, double v) {
    vertices_.push_back({xf_.apply(p), bone, u, v});
    return int(vertices_.size()) - 1;
}

// Triangles are given counter-clockwise seen from outside; the MD2 writer turns them into the
// order the engine expects.
void Mesh::addTriangle(int a, int b, int c) {
    // The triangle's normal is compared with the direction from centre_ to the triangle's
    // centroid, both already transformed, and a negative dot product swaps b and c. Example: a =
    // (0,1,0), b = (0,1,1), c = (1,1,0) above a centre at the origin gives n = (0,1,0) and a dot
    // of 1, so the order is kept. A degenerate triangle gives 0 and is kept as given.
    if (orient_) {
        Vec3 pa = vertices_[size_t(a)].p, pb = vertices_[size_t(b)].p, pc = vertices_[size_t(c)].p;
        Vec3 n = cross(pb - pa, pc - pa);
        Vec3 centroid = (pa + pb + pc) * (1.0 / 3);
        if (dot(n, centroid - centre_) < 0) std::swap(b, c);
    }
    triangles_.push_back({a, b, c});
}

void Mesh::taperedBox(int bone, double cx, double cz, double y0, double y1, double w0, double d0, double w1, double d1, UvRect uv) {
    orient_ = true;
    centre_ = xf_.apply({cx, (y0 + y1) / 2, cz});
    // Corners: bottom ring then top ring, going front-right, back-right... around the y axis.
    auto corner = [&](int i, bool top) {
        double w = top ? w1 : w0, d = top ? d1 : d0;
        const double sx[4] = {1, -1, -1, 1}, sz[4] = {-1, -1, 1, 1};
        return Vec3{cx + sx[i] * w / 2, top ? y1 : y0, cz + sz[i] * d / 2};
    };
    // Sides: front (+x) between corners 3 and 0, then going around: -z side (0,1), back (1,2), +z side (2,3).
    const int order[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
    // Sides take the top three quarters of the rectangle's height and a quarter of its width each.
    // For 96 x 64 at (0,0): sideH = 48 and uw = 24, so the front spans u 0..24, with its top ring
    // at v 0 and its bottom ring at v 48.
    double sideH = (uv.v1 - uv.v0) * 0.75, uw = (uv.u1 - uv.u0) / 4;
    for (int f = 0; f < 4; ++f) {
        double u0 = uv.u0 + f * uw, u1 = u0 + uw;
        int a = addVertex(bone, corner(order[f][0], false), u0, uv.v0 + sideH);
        int b = addVertex(bone, corner(order[f][1], false), u1, uv.v0 + sideH);
        int c = addVertex(bone, corner(order[f][1], true), u1, uv.v0);
        int d = addVertex(bone, corner(order[f][0], true), u0, uv.v0);
        addTriangle(a, b, c);
        addTriangle(a, c, d);
    }
    // The caps share the last quarter of the height: the top cap in the left half and the bottom
    // cap in the right half. For 96 x 64 that is v 48..64, with u 0..48 and u 48..96.
    double capV0 = uv.v0 + sideH, capV1 = uv.v1, half = (uv.u1 - uv.u0) / 2;
    // Top.
    {
        int v[4];
        for (int i = 0; i < 4; ++i) {
            Vec3 p = corner(i, true);
            // fu and fv place each corner at 0 or 1 across the face. The max keeps a face of zero
            // width or depth from dividing by zero.
            double fu = (p.z - (cz - d1 / 2)) / std::max(1e-9, d1), fv = (p.x - (cx - w1 / 2)) / std::max(1e-9, w1);
            v[i] = addVertex(bone, p, uv.u0 + fu * half, capV0 + (1 - fv) * (capV1 - capV0));
        }
        addTriangle(v[0], v[2], v[1]);
        addTriangle(v[0], v[3], v[2]);
    }
    // Bottom.
    {
        int v[4];
        for (int i = 0; i < 4; ++i) {
            Vec3 p = corner(i, false);
            double fu = (p.z - (cz - d0 / 2)) / std::max(1e-9, d0), fv = (p.x - (cx - w0 / 2)) / std::max(1e-9, w0);
            v[i] = addVertex(bone, p, uv.u0 + half + fu * half, capV0 + fv * (capV1 - capV0));
        }
        addTriangle(v[0], v[1], v[2]);
        addTriangle(v[0], v[2], v[3]);
    }
}

void Mesh::box(int bone, Vec3 c, Vec3 s, UvRect uv) {
    taperedBox(bone, c.x, c.z, c.y - s.y / 2, c.y + s.y / 2, s.x, s.z, s.x, s.z, uv);
}

// The last column repeats the first column's positions at u1, so the texture closes around the
// seam. Every vertex of row 0 and of the last row sits on a pole.
void Mesh::ellipsoid(int bone, Vec3 c, Vec3 r, UvRect uv, int slices, int stacks) {
    orient_ = true;
    centre_ = xf_.apply(c);
    std::vector<std::vector<int>> idx(size_t(stacks + 1), std::vector<int>(size_t(slices + 1)));
    for (int i = 0; i <= stacks; ++i) {
        double phi = M_PI * i / stacks; // 0 at the top
        for (int j = 0; j <= slices; ++j) {
            // Angle 0 points to +x and sits at the middle of the texture rectangle.
            double theta = 2 * M_PI * (double(j) / slices - 0.5);
            // Because z takes minus sin(theta), theta grows from +x towards -z. It is -pi at the
            // rectangle's left edge and pi at its right.
            Vec3 p{c.x + r.x * std::sin(phi) * std::cos(theta), c.y + r.y * std::cos(phi), c.z - r.z * std::sin(phi) * std::sin(theta)};
            idx[size_t(i)][size_t(j)] = addVertex(bone, p, uv.u0 + (uv.u1 - uv.u0) * j / slices, uv.v0 + (uv.v1 - uv.v0) * i / stacks);
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            int a = idx[size_t(i)][size_t(j)], b = idx[size_t(i)][size_t(j + 1)], cc = idx[size_t(i + 1)][size_t(j + 1)], d = idx[size_t(i + 1)][size_t(j)];
            // Row 0's a and b share the top pole, and the last row's d and cc share the bottom
            // pole, so those triangles are skipped. With 10 x 7 this gives 88 vertices and 10 + 10
            // + 5 x 20 = 120 triangles; stacks = 1 gives none.
            if (i != 0) addTriangle(a, d, b);
            if (i != stacks - 1) addTriangle(b, d, cc);
        }
}

void Mesh::cylinder(int bone, Vec3 a, Vec3 b, double ra, double rb, UvRect uv, int sides) {
    orient_ = true;
    centre_ = xf_.apply((a + b) * 0.5);
    Vec3 axis = normalise(b - a);
    // ref is never close to the axis, so e1 cannot vanish. For a vertical axis ref is +x, e1 =
    // (0,0,-1) and e2 = (-1,0,0), so angle 0 points to -z and a quarter turn points to -x.
    Vec3 ref = std::abs(axis.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 e1 = normalise(cross(axis, ref)), e2 = cross(axis, e1);
    double sideV = uv.v0 + (uv.v1 - uv.v0) * 0.8;
    std::vector<int> lo, hi;
    for (int j = 0; j <= sides; ++j) {
        double th = 2 * M_PI * j / sides;
        Vec3 dir = e1 * std::cos(th) + e2 * std::sin(th);
        double u = uv.u0 + (uv.u1 - uv.u0) * j / sides;
        lo.push_back(addVertex(bone, a + dir * ra, u, sideV));
        hi.push_back(addVertex(bone, b + dir * rb, u, uv.v0));
    }
    for (int j = 0; j < sides; ++j) {
        addTriangle(lo[size_t(j)], hi[size_t(j)], hi[size_t(j + 1)]);
        addTriangle(lo[size_t(j)], hi[size_t(j + 1)], lo[size_t(j + 1)]);
    }
    // Both caps map to one circle fitted inside the strip below the side. For 96 x 64 at (160,64):
    // sideV = 115.2, cv = 121.6 and cr = min(48, 6.4) = 6.4.
    double cu = (uv.u0 + uv.u1) / 2, cv = (sideV + uv.v1) / 2, cr = std::min((uv.u1 - uv.u0) / 2, (uv.v1 - sideV) / 2);
    auto cap = [&](Vec3 centre, double r, bool top) {
        // A radius of 1e-6 or less is treated as a point, so a cone with tip radius 0 gets no cap.
        if (r <= 1e-6) return;
        int mid = addVertex(bone, centre, cu, cv);
        std::vector<int> ring;
        for (int j = 0; j <= sides; ++j) {
            double th = 2 * M_PI * j / sides;
            Vec3 dir = e1 * std::cos(th) + e2 * std::sin(th);
            ring.push_back(addVertex(bone, centre + dir * r, cu + cr * std::cos(th), cv + cr * std::sin(th)));
        }
        for (int j = 0; j < sides; ++j) {
            if (top) addTriangle(mid, ring[size_t(j + 1)], ring[size_t(j)]);
            else addTriangle(mid, ring[size_t(j)], ring[size_t(j + 1)]);
        }
    };
    cap(a, ra, false);
    cap(b, rb, true);
}

// With orientation off, each half is emitted in both windings over the same four vertices, so the
// quad shows from either side even when back faces are culled.
void Mesh::quad(int bone, Vec3 a, Vec3 b, Vec3 c, Vec3 d, UvRect uv) {
    orient_ = false;
    int ia = addVertex(bone, a, uv.u0, uv.v1), ib = addVertex(bone, b, uv.u1, uv.v1);
    int ic = addVertex(bone, c, uv.u1, uv.v0), id = addVertex(bone, d, uv.u0, uv.v0);
    addTriangle(ia, ib, ic);
    addTriangle(ia, ic, id);
    addTriangle(ia, ic, ib);
    addTriangle(ia, id, ic);
}

Pose Mesh::restPose() const {
    Pose p;
    p.bones.resize(bones_.size());
    return p;
}

// The whole body turns about rootPivot (roll about x, pitch about z) and then moves by rootOffset.
// Each bone turns about its rest pivot, then follows its parent's or the root's matrix. Bones
// missing from pose.bones get no rotation.
std::vector<Vec3> Mesh::posed(const Pose& pose) const {
    std::vector<Mat> world(bones_.size());
    Mat root = translation(pose.rootOffset) * translation(pose.rootPivot) * rotation(pose.rootRoll, 0, pose.rootPitch) *
               translation(pose.rootPivot * -1);
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        const BonePose& bp = i < pose.bones.size() ? pose.bones[i] : BonePose{};
        Mat local = translation(b.pivot) * rotation(bp.rx, bp.ry, bp.rz) * translation(b.pivot * -1);
        world[i] = (b.parent >= 0 ? world[size_t(b.parent)] : root) * local;
    }
    std::vector<Vec3> out;
    out.reserve(vertices_.size());
    for (const Vertex& v : vertices_) out.push_back(world[size_t(v.bone)].apply(v.p));
    return out;
}

} // namespace tv::assets
