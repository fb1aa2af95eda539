/*
 * Builds MD2 model files in memory. md2Bytes works out area-weighted vertex normals for each posed
 * frame, snaps each one to the nearest entry of the engine's normal table, and passes everything
 * to build. build writes the header, skin name, texture coordinates, triangles and quantised
 * frames in little-endian order. The normal table is not hard-coded: it is measured once by
 * loading a probe MD2, also made by build, through Irrlicht's null device.
 */
#include "Md2.h"

#include <irrlicht.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace tv::assets {

namespace {

// Packs values little-endian, lowest byte first, into a growing byte string.
struct Writer {
    std::string out;
    void i32(int32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char((uint32_t(v) >> (8 * i)) & 255)); }
    void i16(int16_t v) { out.push_back(char(uint16_t(v) & 255)); out.push_back(char(uint16_t(v) >> 8)); }
    void f32(float f) { uint32_t u; std::memcpy(&u, &f, 4); i32(int32_t(u)); }
    // Truncates to n - 1 bytes and pads with zeros, so the field always ends in a NUL; a 16-byte
    // frame name keeps at most 15 characters.
    void bytes(const std::string& s, size_t n) { std::string b = s.substr(0, n - 1); b.resize(n, '\0'); out += b; }
    void u8(uint8_t v) { out.push_back(char(v)); }
};

// The file from explicit normal indices per frame and vertex.
std::string build(const std::vector<std::array<int, 3>>& tris, const std::vector<std::pair<int, int>>& st,
                  const std::vector<Md2Frame>& frames, const std::vector<std::vector<uint8_t>>& normals, int skinW, int skinH,
                  const std::string& skinName) {
    // Every frame must have as many positions as frame 0; with no frames the vertex count is 0.
    const int nv = frames.empty() ? 0 : int(frames[0].positions.size());
    // 40 bytes are three scale floats, three offset floats and a 16-byte name; each vertex adds
    // three packed coordinates and a normal index.
    const int frameSize = 40 + 4 * nv;
    // The 68-byte header is 17 int32 fields, followed by one 64-byte skin name. For 3 vertices, 1
    // triangle and 1 frame: texture coordinates at 132, triangles at 144, frames at 156 (52 bytes
    // each), GL list at 208, end at 212.
    const int ofsSkins = 68, ofsSt = ofsSkins + 64, ofsTris = ofsSt + 4 * int(st.size());
    const int ofsFrames = ofsTris + 12 * int(tris.size());
    const int ofsGl = ofsFrames + frameSize * int(frames.size());
    const int ofsEnd = ofsGl + 4;
    Writer w;
    w.out.reserve(size_t(ofsEnd));
    w.i32(0x32504449); // "IDP2"
    w.i32(8);
    w.i32(skinW); w.i32(skinH); w.i32(frameSize);
    // The GL command count of 1 matches the single zero word written last.
    w.i32(1); w.i32(nv); w.i32(int(st.size())); w.i32(int(tris.size())); w.i32(1); w.i32(int(frames.size()));
    w.i32(ofsSkins); w.i32(ofsSt); w.i32(ofsTris); w.i32(ofsFrames); w.i32(ofsGl); w.i32(ofsEnd);
    w.bytes(skinName, 64);
    // There is one texture coordinate per vertex, so each triangle below reuses its vertex indices
    // as its texture indices.
    for (auto [s, t] : st) { w.i16(int16_t(s)); w.i16(int16_t(t)); }
    // Triangles keep the index order of the mesh: the loader swaps y and z, which turns the
    // z-up file's clockwise order back into the engine's front side.
    for (const auto& t : tris) { for (int k : t) w.i16(int16_t(k)); for (int k : t) w.i16(int16_t(k)); }
    for (size_t f = 0; f < frames.size(); ++f) {
        const auto& pos = frames[f].positions;
        // File space: x, z(engine) as y, y(engine) as z.
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (const Vec3& p : pos) {
            float v[3] = {float(p.x), float(p.z), float(p.y)};
            for (int k = 0; k < 3; ++k) { lo[k] = std::min(lo[k], v[k]); hi[k] = std::max(hi[k], v[k]); }
        }
        float scale[3];
        // Maps each axis's range onto 0 to 255; the floor keeps a flat axis from dividing by zero.
        // An x range of -1 to 1.55 gives scale 0.01, so x = 0.5 packs as 150.
        for (int k = 0; k < 3; ++k) scale[k] = std::max(1e-6f, (hi[k] - lo[k]) / 255.f);
        for (int k = 0; k < 3; ++k) w.f32(scale[k]);
        for (int k = 0; k < 3; ++k) w.f32(lo[k]);
        w.bytes(frames[f].name, 16);
        for (size_t i = 0; i < pos.size(); ++i) {
            float v[3] = {float(pos[i].x), float(pos[i].z), float(pos[i].y)};
            for (int k = 0; k < 3; ++k) w.u8(uint8_t(std::clamp(std::lround((v[k] - lo[k]) / scale[k]), 0L, 255L)));
            // normals must hold one index per vertex for each frame.
            w.u8(normals[f][i]);
        }
    }
    w.i32(0); // an empty GL command list
    return w.out;
}

} // namespace

// Filled once under call_once; if the probe throws, the flag stays unset and the next call tries
// again.
const std::vector<Vec3>& engineNormalTable() {
    static std::vector<Vec3> table;
    static std::once_flag once;
    std::call_once(once, [] {
        // A probe model: vertex i sits at x = i and carries normal index i.
        const int n = 162;
        std::vector<std::array<int, 3>> tris;
        for (int i = 0; i < n; i += 3) tris.push_back({i, i + 1, i + 2});
        Md2Frame frame{"probe", {}};
        std::vector<std::vector<uint8_t>> normals(1);
        for (int i = 0; i < n; ++i) {
            frame.positions.push_back({double(i), double(i % 3), double(i % 5)});
            normals[0].push_back(uint8_t(i));
        }
        // The extra vertex is used by no triangle. With x spanning 0 to 255 and lo at 0, each
        // probe vertex keeps x = i exactly, which is what lets Pos.X identify it after loading.
        frame.positions.push_back({255, 3, 5}); // fixes the quantisation scale at exactly 1
        normals[0].push_back(0);
        std::vector<std::pair<int, int>> st(1, {0, 0});
        std::string bytes = build(tris, st, {frame}, normals, 8, 8, "probe.bmp");
        irr::SIrrlichtCreationParameters params;
        // The null driver loads meshes without opening a window.
        params.DriverType = irr::video::EDT_NULL;
        params.LoggingLevel = irr::ELL_NONE;
        irr::IrrlichtDevice* device = irr::createDeviceEx(params);
        if (!device) throw std::runtime_error("cannot start the engine's null device to read its MD2 normals");
        irr::io::IReadFile* file = device->getFileSystem()->createMemoryReadFile(bytes.data(), irr::s32(bytes.size()), "probe.md2", false);
        irr::scene::IAnimatedMesh* mesh = device->getSceneManager()->getMesh(file);
        file->drop();
        if (!mesh) { device->drop(); throw std::runtime_error("the engine did not load the probe MD2"); }
        // Any index whose vertex is not found keeps straight up as its normal.
        table.assign(n, Vec3{0, 1, 0});
        irr::scene::IMesh* frame0 = mesh->getMesh(0);
        for (irr::u32 b = 0; b < frame0->getMeshBufferCount(); ++b) {
            irr::scene::IMeshBuffer* mb = frame0->getMeshBuffer(b);
            auto* verts = static_cast<irr::video::S3DVertex*>(mb->getVertices());
            for (irr::u32 v = 0; v < mb->getVertexCount(); ++v) {
                // The loader swaps y and z but leaves X, so rounding X gives back the normal index
                // the vertex was written with.
                int i = int(std::lround(verts[v].Pos.X));
                if (i >= 0 && i < n) table[size_t(i)] = normalise({verts[v].Normal.X, verts[v].Normal.Y, verts[v].Normal.Z});
            }
        }
        device->drop();
    });
    return table;
}

std::string md2Bytes(const Mesh& mesh, const std::vector<Md2Frame>& inFrames, int skinW, int skinH, const std::string& skinName,
                     bool mirror) {
    const auto& verts = mesh.vertices();
    std::vector<std::array<int, 3>> tris = mesh.triangles();
    std::vector<Md2Frame> frames = inFrames;
    // Negating z mirrors the model, and swapping two corners restores outward winding.
    if (mirror) {
        for (auto& t : tris) std::swap(t[1], t[2]);
        for (auto& f : frames)
            for (auto& p : f.positions) p.z = -p.z;
    }
    if (verts.size() > 4096) throw std::runtime_error("too many vertices for an MD2 model");
    std::vector<std::pair<int, int>> st;
    // Texture coordinates are rounded to whole skin pixels.
    for (const auto& v : verts) st.push_back({int(std::lround(v.u)), int(std::lround(v.v))});
    const auto& table = engineNormalTable();
    std::vector<std::vector<uint8_t>> normals;
    for (const Md2Frame& f : frames) {
        std::vector<Vec3> acc(verts.size());
        for (const auto& t : tris) {
            // The raw cross product is not normalised, so larger faces weigh more in each corner's
            // summed normal.
            Vec3 n = cross(f.positions[size_t(t[1])] - f.positions[size_t(t[0])], f.positions[size_t(t[2])] - f.positions[size_t(t[0])]);
            for (int k : t) acc[size_t(k)] = acc[size_t(k)] + n;
        }
        std::vector<uint8_t> idx(verts.size());
        for (size_t i = 0; i < verts.size(); ++i) {
            Vec3 n = normalise(acc[i]);
            // A starting dot of -2 is below any dot of two unit vectors, so the first table entry
            // is always taken before any closer one replaces it.
            int best = 0;
            double bestDot = -2;
            for (size_t k = 0; k < table.size(); ++k) {
                double d = dot(n, table[k]);
                if (d > bestDot) { bestDot = d; best = int(k); }
            }
            idx[i] = uint8_t(best);
        }
        normals.push_back(std::move(idx));
    }
    return build(tris, st, frames, normals, skinW, skinH, skinName);
}

} // namespace tv::assets
