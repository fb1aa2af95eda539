#pragma once
#include <array>
#include <string>
#include <vector>

namespace tv::testsupport {

// A four-cornered polygon of a test map, in the engine's axes (y up), corners clockwise
// seen from the front, with the texture's u, v at each corner.
struct MapQuad {
    std::array<std::array<float, 3>, 4> corners;
    std::array<std::array<float, 2>, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
};

// Writes a Quake 3 map (IBSP version 46) holding the quads as plain polygons of one
// texture (`texture` is the map's name for it, e.g. "textures/stone", found beside the map
// with an image extension). Only what a renderer reads is written: no BSP tree, no light maps.
// `unusedTextures` follow it in the map's texture list, named by no surface, as a map
// compiler lists the names of brush sides it never draws.
std::vector<char> Q3MapBytes(const std::string& texture, const std::vector<MapQuad>& quads,
                             const std::vector<std::string>& unusedTextures = {});
bool WriteQ3Map(const std::string& path, const std::string& texture, const std::vector<MapQuad>& quads,
                const std::vector<std::string>& unusedTextures = {});

}  // namespace tv::testsupport
