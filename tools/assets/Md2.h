#pragma once
// The MD2 model writer.
#include "Mesh.h"

#include <string>
#include <vector>

namespace tv::assets {

struct Md2Frame {
    std::string name;        // up to 15 characters
    std::vector<Vec3> positions;
};

// The MD2 file of a mesh: its triangles, texture coordinates for a skin of the given size,
// and one frame per pose. Positions are in engine space (y up); the file stores z up.
// With mirror set the model is written mirrored left to right (z negated, triangles turned so
// they still face outwards).
std::string md2Bytes(const Mesh& mesh, const std::vector<Md2Frame>& frames, int skinW, int skinH, const std::string& skinName,
                     bool mirror = false);

// The 162 light normals the engine's MD2 loader uses, in engine space, read back from the
// engine's own loader so our normal indices light the model the way the engine will.
const std::vector<Vec3>& engineNormalTable();

} // namespace tv::assets
