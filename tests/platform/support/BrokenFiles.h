#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/Md2Writer.h"
#include "support/Q3MapWriter.h"

namespace tv::testsupport {

using FileBytes = std::vector<std::uint8_t>;
// A way to break a sound file, and the words the problem must contain.
struct Breakage {
    std::string name;
    std::function<void(FileBytes&)> breakIt;
    std::string said;
};

inline void PutI32(FileBytes& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }
inline std::int32_t GetI32(const FileBytes& b, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
inline void PutF32(FileBytes& b, std::size_t at, float v) { std::memcpy(b.data() + at, &v, 4); }

inline FileBytes ToBytes(const std::vector<char>& chars) { return FileBytes(chars.begin(), chars.end()); }

// Our figure model, 3 frames: 8 vertices, 4 texture coordinates, 12 triangles.
inline FileBytes SoundModel() { return ToBytes(Md2Bytes(MakeFigure(3))); }

// MD2 header fields by their byte offsets.
enum Md2Field : std::size_t {
    kMd2Magic = 0, kMd2Version = 4, kMd2SkinWidth = 8, kMd2FrameSize = 16, kMd2Skins = 20, kMd2Vertices = 24,
    kMd2TexCoords = 28, kMd2Triangles = 32, kMd2Frames = 40, kMd2OfsTriangles = 52, kMd2OfsFrames = 56, kMd2OfsEnd = 64
};

// A floor and a wall of one texture, with the texture list's names that no surface uses.
inline FileBytes SoundMap(const std::string& texture = "textures/stone",
                          const std::vector<std::string>& unusedTextures = {}) {
    const std::vector<MapQuad> quads = {
        {{{{-50, 0, 50}, {50, 0, 50}, {50, 0, -50}, {-50, 0, -50}}}},
        {{{{20, 20, 50}, {20, 20, -50}, {20, 0, -50}, {20, 0, 50}}}},
    };
    return ToBytes(Q3MapBytes(texture, quads, unusedTextures));
}

// Quake 3 map lumps as the header lists them (offset at 8 + 8 n, length at 12 + 8 n).
enum MapLump : std::size_t { kLumpTextures = 1, kLumpModels = 7, kLumpVertices = 10, kLumpMeshVertices = 11, kLumpFaces = 13, kLumpLightMaps = 14 };
inline std::size_t LumpOffsetAt(MapLump l) { return 8 + 8 * l; }
inline std::size_t LumpLengthAt(MapLump l) { return 12 + 8 * l; }
inline std::size_t LumpStart(const FileBytes& b, MapLump l) { return static_cast<std::size_t>(GetI32(b, LumpOffsetAt(l))); }

// The broken files that once crashed, hung or silently emptied the engine, made from our
// sound model and test map, with the words the checks' problem must contain.
const std::vector<Breakage>& BrokenModels();
const std::vector<Breakage>& BrokenMaps();

}  // namespace tv::testsupport
