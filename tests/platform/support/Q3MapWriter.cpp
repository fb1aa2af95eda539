/*
 * Builds a Quake 3 BSP file in memory from a list of quads. Each of the 17 lumps collects its
 * records in its own byte buffer. Afterwards the magic, the version, a directory of offset and
 * length per lump, and then the lumps themselves are appended in index order, so the directory
 * matches the bytes behind it. Every quad adds four vertices, one face and six mesh indices, every
 * face uses texture 0, and a single model bounds them all. WriteQ3Map saves exactly what
 * Q3MapBytes returns.
 */
#include "support/Q3MapWriter.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace tv::testsupport {

namespace {

// The directory has a slot for each of the 17 lumps; any lump this writer leaves empty is listed
// with length 0.
constexpr int kLumps = 17;
// These are indices into lumps[] and so into the directory; the lumps between them stay empty.
enum Lump { kEntities = 0, kTextures = 1, kModels = 7, kVertices = 10, kMeshVerts = 11, kFaces = 13 };

// A growable buffer that appends values as their raw bytes, in the host's byte order, with no
// padding between them.
struct Bytes {
    std::vector<char> data;
    template <class T>
    void put(T v) {
        const char* p = reinterpret_cast<const char*>(&v);
        data.insert(data.end(), p, p + sizeof(T));
    }
    // Writes a fixed-width name field: at most size - 1 bytes of the name, then zeros up to size.
    // The field therefore always ends in a zero byte, and longer names are cut short.
    void putName(const std::string& name, size_t size) {
        std::vector<char> field(size, 0);
        std::memcpy(field.data(), name.data(), std::min(name.size(), size - 1));
        data.insert(data.end(), field.begin(), field.end());
    }
};

}  // namespace

std::vector<char> Q3MapBytes(const std::string& texture, const std::vector<MapQuad>& quads,
                             const std::vector<std::string>& unusedTextures) {
    Bytes lumps[kLumps];
    // The entity text is 29 characters long, so it is written whole and followed by three zero
    // bytes to fill 32.
    lumps[kEntities].putName("{\n\"classname\" \"worldspawn\"\n}\n", 32);
    // Each texture record is 72 bytes: the 64-byte name, the flags and the contents. This texture
    // comes first, as index 0, which is the index every face below names.
    lumps[kTextures].putName(texture, 64);
    lumps[kTextures].put<std::int32_t>(0);  // surface flags
    lumps[kTextures].put<std::int32_t>(1);  // contents: solid
    // Unused names take indices 1 upward, and no face refers to them.
    for (const std::string& unused : unusedTextures) {
        lumps[kTextures].putName(unused, 64);
        lumps[kTextures].put<std::int32_t>(0);
        lumps[kTextures].put<std::int32_t>(1);
    }

    // Bounds of all corners in Quake axes, seeded beyond any expected coordinate; with no quads
    // they stay at 1e9 and -1e9.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (size_t q = 0; q < quads.size(); ++q) {
        const MapQuad& quad = quads[q];
        // The front's normal, (b - a) x (c - a) in the engine's axes, written in Quake's.
        const auto& a = quad.corners[0];
        const auto& b = quad.corners[1];
        const auto& cc = quad.corners[2];
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {cc[0] - a[0], cc[1] - a[1], cc[2] - a[2]};
        // Cross product of the two edges from corner a: for a=(0,0,0), b=(1,0,0) and c=(1,1,0) it
        // is (0,0,1).
        float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A normal of zero length, from corners that coincide or lie on one line, is left as
        // (0,0,0) rather than divided by zero.
        for (float& v : n) v = len > 0 ? v / len : 0;
        // Each vertex record is 44 bytes: position, texture u and v, light map u and v, and the
        // normal as floats, then four colour bytes.
        for (int c = 0; c < 4; ++c) {
            const auto& p = quad.corners[static_cast<size_t>(c)];
            // Quake 3 axes: z up; the loader swaps y and z back and keeps the index order.
            const float q3[3] = {p[0], p[2], p[1]};
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], q3[k]), hi[k] = std::max(hi[k], q3[k]);
            for (float v : q3) lumps[kVertices].put<float>(v);
            for (float v : quad.uv[static_cast<size_t>(c)]) lumps[kVertices].put<float>(v);
            lumps[kVertices].put<float>(0);  // light map u, v
            lumps[kVertices].put<float>(0);
            // The normal's y and z are swapped like the position's, so it still points the same
            // way once the loader swaps them back.
            for (float v : {n[0], n[2], n[1]}) lumps[kVertices].put<float>(v);
            // The colour is 255 in all four channels.
            for (int k = 0; k < 4; ++k) lumps[kVertices].put<std::uint8_t>(255);
        }
        lumps[kFaces].put<std::int32_t>(0);                              // texture
        lumps[kFaces].put<std::int32_t>(-1);                             // no fog
        lumps[kFaces].put<std::int32_t>(1);                              // a plain polygon
        // Quad q owns vertices 4q to 4q+3 and mesh indices 6q to 6q+5. For q = 2 these are
        // vertices 8..11 and indices 12..17, in the order the vertex loop above wrote them.
        lumps[kFaces].put<std::int32_t>(static_cast<std::int32_t>(q * 4));  // first vertex
        lumps[kFaces].put<std::int32_t>(4);
        lumps[kFaces].put<std::int32_t>(static_cast<std::int32_t>(q * 6));  // first mesh index
        lumps[kFaces].put<std::int32_t>(6);
        lumps[kFaces].put<std::int32_t>(-1);  // no light map
        for (int k = 0; k < 4; ++k) lumps[kFaces].put<std::int32_t>(0);  // light map corner, size
        for (int k = 0; k < 12; ++k) lumps[kFaces].put<float>(0);         // light map origin, axes, normal
        for (int k = 0; k < 2; ++k) lumps[kFaces].put<std::int32_t>(0);  // patch size
    }
    // Every quad gets the same six indices, relative to its face's first vertex: triangles 0,1,2
    // and 0,2,3, which share the diagonal from corner 0 to corner 2.
    for (size_t q = 0; q < quads.size(); ++q)
        for (std::int32_t i : {0, 1, 2, 0, 2, 3}) lumps[kMeshVerts].put<std::int32_t>(i);
    // One model: the bounds, first face 0, the count of all faces, and no brushes.
    for (float v : lo) lumps[kModels].put<float>(v);
    for (float v : hi) lumps[kModels].put<float>(v);
    lumps[kModels].put<std::int32_t>(0);
    lumps[kModels].put<std::int32_t>(static_cast<std::int32_t>(quads.size()));
    lumps[kModels].put<std::int32_t>(0);
    lumps[kModels].put<std::int32_t>(0);

    Bytes file;
    file.data.insert(file.data.end(), {'I', 'B', 'S', 'P'});
    // 0x2e is 46, the version named in the header's description.
    file.put<std::int32_t>(0x2e);
    // Lumps start after the 8 bytes of magic and version and the 17 eight-byte directory entries,
    // at byte 144. Each following offset adds the previous lump's length, so an empty lump shares
    // its offset with the lump after it.
    std::int32_t offset = 8 + kLumps * 8;
    for (const Bytes& l : lumps) {
        file.put<std::int32_t>(offset);
        file.put<std::int32_t>(static_cast<std::int32_t>(l.data.size()));
        offset += static_cast<std::int32_t>(l.data.size());
    }
    // The lumps are appended in the same order the directory was counted in, which keeps every
    // offset right.
    for (const Bytes& l : lumps) file.data.insert(file.data.end(), l.data.begin(), l.data.end());
    return file.data;
}

bool WriteQ3Map(const std::string& path, const std::string& texture, const std::vector<MapQuad>& quads,
                const std::vector<std::string>& unusedTextures) {
    const std::vector<char> bytes = Q3MapBytes(texture, quads, unusedTextures);
    // If the file cannot be opened the stream is already failed, write does nothing and false is
    // returned; otherwise the result tells whether the write succeeded.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace tv::testsupport
