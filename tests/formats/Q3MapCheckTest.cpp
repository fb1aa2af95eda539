// Our Quake 3 map check against the broken maps that once crashed, hung or loaded empty.
#include <gtest/gtest.h>

#include <cmath>

#include "BrokenFiles.h"
#include "platform/formats/Q3Map.h"

namespace tv::testsupport {
namespace {

// A field of face `face` (fields are 4 bytes: texture, effect, type, first vertex, vertex
// count, first mesh vertex, mesh vertex count, light map, ... patch width at 24, height 25).
void PutFace(FileBytes& b, int face, int field, std::int32_t v) {
    PutI32(b, LumpStart(b, kLumpFaces) + 104 * static_cast<size_t>(face) + 4 * static_cast<size_t>(field), v);
}

TEST(Q3MapCheck, OurTestMapIsSoundAndReadBack) {
    formats::Q3Map map;
    ASSERT_EQ(formats::ParseQ3Map(SoundMap(), map), "");
    EXPECT_EQ(map.textures, std::vector<std::string>{"textures/stone"});
    EXPECT_EQ(map.faces.size(), 2u);
    EXPECT_EQ(map.vertices.size(), 8u);
    EXPECT_EQ(map.meshVertices.size(), 12u);
    EXPECT_FLOAT_EQ(map.vertices[0].position[2], 0.0f) << "Quake's z is the engine's y";
}

class BrokenMap : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenMap, IsRefusedWithAReason) {
    FileBytes file = SoundMap();
    GetParam().breakIt(file);
    formats::Q3Map map;
    const std::string problem = formats::ParseQ3Map(file, map);
    EXPECT_NE(problem.find(GetParam().said), std::string::npos) << problem;
    EXPECT_TRUE(map.faces.empty() && map.vertices.empty()) << "nothing half-read is handed on";
}

const Breakage kBrokenMaps[] = {
    {"HundredBytes", [](FileBytes& b) { b.resize(100); }, "too short"},
    {"TwoHundredBytes", [](FileBytes& b) { b.resize(200); }, "do not lie inside the file"},
    {"NotAMap", [](FileBytes& b) { b[0] = 'R'; }, "not a Quake 3 map"},
    {"WrongVersion", [](FileBytes& b) { PutI32(b, 4, 38); }, "version 38"},
    {"HugeLightMapLump", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpLightMaps), 49152 * 40000); }, "light maps"},
    {"HugeFacesLump", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpFaces), 104 * 10'000'000); }, "faces"},
    {"NegativeLump", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpVertices), -44); }, "vertices"},
    {"LumpOfPartRecords", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpVertices), 44 * 8 - 4); }, "whole number"},
    {"CutInHalf", [](FileBytes& b) { b.resize(b.size() / 2); }, "do not lie inside the file"},
    {"VertexLumpOverTheRestOfTheFile",
     [](FileBytes& b) {
         const auto start = static_cast<std::int32_t>(LumpStart(b, kLumpVertices));
         const auto rest = static_cast<std::int32_t>(b.size()) - start;
         PutI32(b, LumpLengthAt(kLumpVertices), rest - rest % 44);
     },
     "sane number"},
    {"VertexNotANumber", [](FileBytes& b) { PutF32(b, LumpStart(b, kLumpVertices) + 4, std::nanf("")); }, "vertex 0"},
    {"VertexFarAway", [](FileBytes& b) { PutF32(b, LumpStart(b, kLumpVertices), 1e30f); }, "vertex 0"},
    {"WorldNamesMissingFaces", [](FileBytes& b) { PutI32(b, LumpStart(b, kLumpModels) + 28, 1000); }, "model 0 names faces"},
    {"NoModels", [](FileBytes& b) { PutI32(b, LumpLengthAt(kLumpModels), 0); }, "no models"},
    {"FaceNamesMissingVertices", [](FileBytes& b) { PutFace(b, 1, 3, 1000); }, "face 1 names vertices"},
    {"FaceNamesMissingMeshVertices", [](FileBytes& b) { PutFace(b, 0, 5, -3); }, "face 0 names mesh vertices"},
    {"MeshVertexBeyondItsFace", [](FileBytes& b) { PutI32(b, LumpStart(b, kLumpMeshVertices), 7); }, "names vertex 7"},
    {"FaceNamesMissingTexture", [](FileBytes& b) { PutFace(b, 0, 0, 5); }, "texture"},
    {"FaceNamesMissingLightMap", [](FileBytes& b) { PutFace(b, 0, 7, 3); }, "light map 3 of 0"},
    {"FaceNamesMissingEffect", [](FileBytes& b) { PutFace(b, 0, 1, 2); }, "effect"},
    {"PatchOfEvenSide",
     [](FileBytes& b) {
         PutFace(b, 0, 2, 2);
         PutFace(b, 0, 24, 2);
         PutFace(b, 0, 25, 2);
     },
     "curved patch of 2 x 2"},
    {"PatchWithoutItsControlPoints",
     [](FileBytes& b) {
         PutFace(b, 0, 2, 2);
         PutFace(b, 0, 24, 3);
         PutFace(b, 0, 25, 3);
     },
     "control points do not match"},
    {"TooManyLightMaps",
     [](FileBytes& b) {
         // Each inside the file: the count alone is refused.
         const auto end = static_cast<std::int32_t>(b.size());
         b.resize(b.size() + 257 * 49152);
         PutI32(b, LumpOffsetAt(kLumpLightMaps), end);
         PutI32(b, LumpLengthAt(kLumpLightMaps), 257 * 49152);
     },
     "257 light maps"},
};
INSTANTIATE_TEST_SUITE_P(Q3, BrokenMap, ::testing::ValuesIn(kBrokenMaps), [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tv::testsupport
