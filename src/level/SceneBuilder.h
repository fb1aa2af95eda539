#pragma once
#include <string>

#include "quest/SceneData.h"
#include "start/Settings.h"

namespace tv {

class Engine3D;

// Builds a scene file's records in the engine, record by record in file order, so the
// handles they make are numbered as the file orders them. File names are joined to the
// 3d folder `modelFolder`.
void BuildScene(Engine3D& engine, const SceneData& scene, const std::string& modelFolder);

// The render settings every 3D view starts its scene with, from the options: shading,
// multitexturing, filters, the two culling and the two hidden settings, in that order.
void ApplyRenderSettings(Engine3D& engine, const Options& options);

// The skin of a model: its name less the last four characters (".md2"), then ".bmp".
std::string SkinFileFor(const std::string& model);

}  // namespace tv
