#pragma once
#include <map>
#include <string>
#include <string_view>

namespace tv::formats {

// Reads a Quake 3 shader script ("scripts/*.shader") for the one thing the engine uses of
// it: the picture of each shader's first image stage, the first stage whose `map`,
// `clampMap` or `animMap` names a picture rather than "$lightmap" or "$whiteimage".
// Returns shader name (lower case, "/" separators) -> that picture as written, or "" for a
// shader with no image stage (tool surfaces such as clip or nodraw). Everything else (blending, waves, deformations, sky parameters,
// surface flags) is skipped; a damaged script gives what was read before the damage.
std::map<std::string, std::string> ShaderFirstStageMaps(std::string_view script);

// A shader or texture name as the maps compare them: lower case with "/" separators.
std::string ShaderKey(std::string_view name);

// True for the names a Quake 3 map compiler writes into a map's texture list for surfaces
// it never draws ("noshader", "textures/NULL", any letter case): no picture or shader
// script stands behind them.
bool IsCompilerToolTexture(std::string_view name);

}  // namespace tv::formats
