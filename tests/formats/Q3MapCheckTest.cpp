// Our Quake 3 map check against the broken maps that once crashed, hung or loaded empty.
#include <gtest/gtest.h>

#include <cmath>

#include "support/BrokenFiles.h"
#include "platform/formats/Q3Map.h"

namespace tv::testsupport {
namespace {

TEST(Q3MapCheck, OurTestMapIsSoundAndReadBack) {
    formats::Q3Map map;
    // The sound map parses with an empty problem. Its two faces come to 8 vertices and 12 mesh
    // vertices, 4 and 6 per face.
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
    // Whatever the breakage, a refused map leaves both faces and vertices empty.
    EXPECT_TRUE(map.faces.empty() && map.vertices.empty()) << "nothing half-read is handed on";
}

// One instance per entry in BrokenMaps, each named after its entry.
INSTANTIATE_TEST_SUITE_P(Q3, BrokenMap, ::testing::ValuesIn(BrokenMaps()), [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tv::testsupport
