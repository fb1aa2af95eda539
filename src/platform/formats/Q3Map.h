#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/Bytes.h"

namespace tv::formats {

// What the engine draws of a Quake 3 map (IBSP version 46, or 47 of the same layout), read
// from a file that ParseQ3Map has checked through: every index below is inside its array.
struct Q3Map {
    struct Vertex {
        std::array<float, 3> position;  // Quake axes: z up
        std::array<float, 2> uv, lightMapUv;
        std::array<float, 3> normal;
        std::array<std::uint8_t, 4> colour;
    };
    enum FaceType { kPolygon = 1, kPatch = 2, kMesh = 3, kBillboard = 4 };
    struct Face {
        std::int32_t texture, type, firstVertex, vertexCount, firstMeshVertex, meshVertexCount, lightMap;
        std::int32_t patchWidth, patchHeight;  // control points of a curved patch
    };
    static constexpr int kLightMapSide = 128;  // RGB, 3 bytes a texel

    std::vector<std::string> textures;  // names as the map gives them ("textures/base/wall")
    std::vector<Vertex> vertices;
    std::vector<std::int32_t> meshVertices;  // offsets from a face's first vertex
    std::vector<Face> faces;                 // those of the world (the map's first model)
    std::vector<std::vector<std::uint8_t>> lightMaps;
};

// Checks the whole file (magic, version, every lump inside the file with a length that is
// a whole number of its records, every index of faces, mesh vertices, nodes, leaves,
// brushes, effects and models inside its array, counts within FormatLimits.h, finite
// coordinates) and fills `map` with the world's geometry. Returns what is wrong, or "".
std::string ParseQ3Map(Bytes file, Q3Map& map);

// True when the bytes start like a Quake 3 map ("IBSP").
bool LooksLikeQ3Map(Bytes file);

}  // namespace tv::formats
