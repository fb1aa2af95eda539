// Our MD2 check against the broken models that once crashed or hung the loader.
#include <gtest/gtest.h>

#include <cmath>

#include "BrokenFiles.h"
#include "platform/formats/Md2Check.h"

namespace tv::testsupport {
namespace {

TEST(Md2Check, OurGeneratedFigureIsSound) {
    EXPECT_EQ(formats::Md2Problem(SoundModel()), "");
    EXPECT_EQ(formats::Md2Problem(ToBytes(Md2Bytes(MakeFigure(79)))), "");
}

class BrokenModel : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenModel, IsRefusedWithAReason) {
    FileBytes file = SoundModel();
    GetParam().breakIt(file);
    const std::string problem = formats::Md2Problem(file);
    EXPECT_NE(problem.find(GetParam().said), std::string::npos) << problem;
}

const Breakage kBrokenModels[] = {
    {"FortyBytes", [](FileBytes& b) { b.resize(40); }, "too short"},
    {"NotAnMd2", [](FileBytes& b) { b[0] = 'X'; }, "not an MD2"},
    {"WrongVersion", [](FileBytes& b) { PutI32(b, kMd2Version, 7); }, "version 7"},
    {"HugeFrameCount", [](FileBytes& b) { PutI32(b, kMd2Frames, 1 << 30); }, "frame count 1073741824"},
    {"HugeFrameCountWithOffsetsPastTheEnd",
     [](FileBytes& b) {
         PutI32(b, kMd2Frames, 1 << 30);
         PutI32(b, kMd2OfsFrames, 1 << 30);
     },
     "frame count"},
    {"HugeTriangleCount", [](FileBytes& b) { PutI32(b, kMd2Triangles, 1 << 30); }, "triangle count"},
    {"NegativeTriangleCount", [](FileBytes& b) { PutI32(b, kMd2Triangles, -5); }, "triangle count -5"},
    {"NegativeFrameCount", [](FileBytes& b) { PutI32(b, kMd2Frames, -1); }, "frame count -1"},
    {"ZeroFrames", [](FileBytes& b) { PutI32(b, kMd2Frames, 0); }, "frame count 0"},
    {"HugeVertexCount", [](FileBytes& b) { PutI32(b, kMd2Vertices, 1 << 30); }, "vertex count"},
    {"FrameSizeBeyondAnyFrame", [](FileBytes& b) { PutI32(b, kMd2FrameSize, 0x7fffffff); }, "frame size"},
    {"TriangleNamesAMissingVertex",
     [](FileBytes& b) { b[static_cast<size_t>(GetI32(b, kMd2OfsTriangles)) + 2] = 200; }, "names vertex 200"},
    {"TriangleNamesAMissingTextureCoordinate",
     [](FileBytes& b) { b[static_cast<size_t>(GetI32(b, kMd2OfsTriangles)) + 6] = 9; }, "texture coordinate 9"},
    {"CutInHalf", [](FileBytes& b) { b.resize(b.size() / 2); }, "inside the file"},
    {"FramesOffsetNegative", [](FileBytes& b) { PutI32(b, kMd2OfsFrames, -8); }, "inside the file"},
    {"EndPastTheFile", [](FileBytes& b) { PutI32(b, kMd2OfsEnd, static_cast<std::int32_t>(b.size()) + 1); }, "end offset"},
    {"NormalOutsideTheTable",
     [](FileBytes& b) { b[static_cast<size_t>(GetI32(b, kMd2OfsFrames)) + 40 + 3] = 170; }, "normal 170"},
    {"ScaleNotANumber",
     [](FileBytes& b) { PutF32(b, static_cast<size_t>(GetI32(b, kMd2OfsFrames)), std::nanf("")); }, "sane number"},
    {"ZeroSkinWidth", [](FileBytes& b) { PutI32(b, kMd2SkinWidth, 0); }, "skin width"},
    {"ManyFramesOfManyTriangles",
     [](FileBytes& b) {
         // Within each limit on its own, too many vertex copies together.
         PutI32(b, kMd2Frames, 4000);
         PutI32(b, kMd2Triangles, 16000);
     },
     "more than the engine keeps"},
};
INSTANTIATE_TEST_SUITE_P(Md2, BrokenModel, ::testing::ValuesIn(kBrokenModels),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tv::testsupport
