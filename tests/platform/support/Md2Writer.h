#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tv::testsupport {

// A small MD2 model held in Irrlicht's axes (y up); the writer turns it into MD2's own
// z-up axes. Triangles are wound clockwise seen from outside, like the engine's faces.
struct Md2Model {
    int skinWidth = 64, skinHeight = 64;
    std::vector<std::array<std::int16_t, 2>> texCoords;  // in skin pixels
    struct Triangle {
        std::array<std::uint16_t, 3> vertex, texCoord;
    };
    std::vector<Triangle> triangles;
    std::vector<std::vector<std::array<float, 3>>> frames;  // per frame, one position per vertex
};

// The model's MD2 file.
std::vector<char> Md2Bytes(const Md2Model& model);
// Writes the model as an MD2 file; returns false when the file cannot be written.
bool WriteMd2(const std::string& path, const Md2Model& model);

// A box-shaped figure `height` tall standing with its feet at -height/2 (MD2 models keep
// their origin near the middle), with `frames` frames in which the top leans a little
// further forward each frame, so every frame looks different.
Md2Model MakeFigure(int frames = 79, float height = 12.0f, float width = 4.0f);

}  // namespace tv::testsupport
