#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Paths.h"

namespace tv {
namespace {

TEST(Paths, JoinTreatsBackslashAsSeparator) {
    EXPECT_EQ(JoinPath("/game/", "\\items.dat"), "/game/items.dat");
    EXPECT_EQ(JoinPath("/game", "mnu\\ok1.bmp"), "/game/mnu/ok1.bmp");
    EXPECT_EQ(JoinPath("/game/3d/", "sub\\wall.bmp"), "/game/3d/sub/wall.bmp");
    EXPECT_EQ(BareFileName("C:\\quests\\my.qst"), "my.qst");
    EXPECT_EQ(BareFileName("/a/b/main.qst"), "main.qst");
}

TEST(Paths, PlainFileNames) {
    EXPECT_TRUE(IsPlainFileName("save1.tvs"));
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"}) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

TEST(Paths, ResolveIgnoresLetterCaseWhenTheExactNameIsMissing) {
    auto dir = std::filesystem::temp_directory_path() / "tv_paths_test";
    std::filesystem::create_directories(dir / "Models");
    std::ofstream(dir / "Models" / "Wall.BMP") << "x";
    EXPECT_EQ(ResolvePath((dir / "models" / "wall.bmp").string()), (dir / "Models" / "Wall.BMP").string());
    EXPECT_EQ(ResolvePath((dir / "models" / "none.bmp").string()), (dir / "models" / "none.bmp").string());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tv
