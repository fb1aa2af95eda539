// Our MD2 check against the broken models that once crashed or hung the loader.
#include <gtest/gtest.h>

#include <cmath>

#include "support/BrokenFiles.h"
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

INSTANTIATE_TEST_SUITE_P(Md2, BrokenModel, ::testing::ValuesIn(BrokenModels()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tv::testsupport
