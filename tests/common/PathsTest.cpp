/*
 * Tests the path helpers that join and name files, match letter case on disk, and keep a quest's
 * files inside its folder through links and "..".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/DataError.h"
#include "common/FolderNames.h"
#include "common/Paths.h"

namespace tv {
namespace {

TEST(Paths, JoinTreatsBackslashAsSeparator) {
    // Backslashes become slashes. A leading separator on the name does not double the folder's
    // slash, and a missing slash is added, as the second line shows.
    EXPECT_EQ(JoinPath("/game/", "\\items.dat"), "/game/items.dat");
    EXPECT_EQ(JoinPath("/game", "mnu\\ok1.bmp"), "/game/mnu/ok1.bmp");
    EXPECT_EQ(JoinPath("/game/3d/", "sub\\wall.bmp"), "/game/3d/sub/wall.bmp");
    // Either separator ends the folder part.
    EXPECT_EQ(BareFileName("C:\\quests\\my.qst"), "my.qst");
    EXPECT_EQ(BareFileName("/a/b/main.qst"), "main.qst");
}

TEST(Paths, PlainFileNames) {
    EXPECT_TRUE(IsPlainFileName("save1.tvs"));
    // Empty, "." and ".." are refused, as is any name holding a separator of either kind.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"}) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

// When the exact path is missing, each part is matched regardless of letter case to what exists.
// When nothing matches, the path comes back unchanged.
TEST(Paths, ResolveIgnoresLetterCaseWhenTheExactNameIsMissing) {
    auto dir = std::filesystem::temp_directory_path() / "tv_paths_test";
    std::filesystem::create_directories(dir / "Models");
    std::ofstream(dir / "Models" / "Wall.BMP") << "x";
    EXPECT_EQ(ResolvePath((dir / "models" / "wall.bmp").string()), (dir / "Models" / "Wall.BMP").string());
    EXPECT_EQ(ResolvePath((dir / "models" / "none.bmp").string()), (dir / "models" / "none.bmp").string());
    std::filesystem::remove_all(dir);
}

// A quest's files stay inside its folder: ".." and links, of files or of sub-folders,
// that lead out are caught whatever the name looks like.
TEST(Paths, LiesWithinFollowsLinksAndDotDot) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "tv_paths_within";
    // Clears what an earlier, interrupted run may have left.
    fs::remove_all(dir);
    fs::create_directories(dir / "quest" / "lvl");
    fs::create_directories(dir / "questother");
    std::ofstream(dir / "quest" / "lvl" / "a.lvl") << "x";
    std::ofstream(dir / "outside.lvl") << "x";
    // A file link leading out of the quest, beside one leading to a file inside it.
    fs::create_symlink(dir / "outside.lvl", dir / "quest" / "lvl" / "out.lvl");
    fs::create_symlink(dir / "quest" / "lvl" / "a.lvl", dir / "quest" / "lvl" / "in.lvl");
    // A folder link named cut that points to a sibling whose name starts with "quest". A plain
    // prefix test on the text would call it inside.
    fs::create_symlink(dir / "questother", dir / "quest" / "cut");
    const std::string quest = (dir / "quest").string() + "/";
    struct Case {
        std::string path;
        bool inside;
    } cases[] = {
        {quest + "lvl/a.lvl", true},
        {quest + "lvl/in.lvl", true},
        {quest + "lvl/missing.lvl", true},
        {quest + "lvl/../lvl/a.lvl", true},
        {quest + "lvl/out.lvl", false},
        {quest + "lvl/../../outside.lvl", false},
        {quest + "cut/x.cut", false},
        {(dir / "questother" / "x").string(), false},
        {"/etc/passwd", false},
    };
    // missing.lvl counts as inside because its folder is inside. lvl/../lvl/a.lvl is inside
    // because ".." is followed before the test.
    for (const Case& c : cases) EXPECT_EQ(LiesWithin(c.path, quest), c.inside) << c.path;
    // The folder may be given without its trailing slash.
    EXPECT_TRUE(LiesWithin(quest + "lvl/a.lvl", (dir / "quest").string()));

    // What a quest names is found in its folder or refused, before anything reads it.
    EXPECT_EQ(FileInFolder(quest + "lvl/", "IN.LVL"), quest + "lvl/IN.LVL");
    // A name with no file is returned as given, for the caller to report as missing.
    EXPECT_EQ(FileInFolder(quest + "lvl/", "none.lvl"), quest + "lvl/none.lvl");
    // "OUT.LVL" is refused like "out.lvl", so the name is matched to the link on disk before it is
    // tested. Backslash ".." is refused too.
    for (const char* name : {"out.lvl", "OUT.LVL", "..\\..\\outside.lvl"}) {
        try {
            FileInFolder(quest + "lvl/", name);
            // Reached only when no DataError was thrown.
            ADD_FAILURE() << name;
        } catch (const DataError& e) {
            EXPECT_NE(e.problem().find("outside its folder"), std::string::npos) << e.what();
        }
    }
    // Removes the links and files made above.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tv
