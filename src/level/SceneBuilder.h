#pragma once
#include <string>

#include "quest/SceneData.h"

namespace tv {

class Engine3D;

// Builds a scene file's records in the engine, record by record in file order, so the
// handles they make are numbered as the file orders them. File names are joined to the
// 3d folder `modelFolder`.
void BuildScene(Engine3D& engine, const SceneData& scene, const std::string& modelFolder);

// The skin of a model: its name less the last four characters (".md2"), then ".bmp".
std::string SkinFileFor(const std::string& model);

}  // namespace tv
