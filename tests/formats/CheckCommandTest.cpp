// thornvale-check --model and --map: one "file: message" line per problem and the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/BrokenFiles.h"
#include "CheckCommand.h"
#include "support/DemoScene.h"

namespace tv::testsupport {
namespace {

class CheckCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder named after the running test keeps each test's files apart. The 8 × 8 grey
        // stone.bmp is the picture that maps naming textures/stone rely on.
        folder = std::filesystem::temp_directory_path() /
                 ("tv_check_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder / "textures");
        WriteBmp((folder / "textures" / "stone.bmp").string(), 8, 8, [](int, int) { return 0x808080u; });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Writes the bytes under the test's folder and returns the full path, ready to pass to the
    // command.
    std::string write(const std::string& name, const FileBytes& bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    int run(const std::vector<std::string>& args) {
        // Both streams are emptied before each run, so every check sees only that run's output.
        out.str("");
        err.str("");
        return check::RunCheckCommand(args, out, err);
    }

    std::filesystem::path folder;
    std::ostringstream out, err;
};

TEST_F(CheckCommand, SoundFilesPrintNothingAndExitZero) {
    // One sound model and one sound map together: no output and status 0.
    EXPECT_EQ(run({"--model", write("figure.md2", SoundModel()), "--map", write("room.bsp", SoundMap())}), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(CheckCommand, EachBrokenFileGetsALineNamingItAndExitOne) {
    FileBytes cut = SoundModel();
    // Cutting the model in half must be caught as a damaged triangle list.
    cut.resize(cut.size() / 2);
    const std::string model = write("cut.md2", cut);
    // This map names a texture whose picture is not in the folder.
    const std::string map = write("bare.bsp", SoundMap("textures/gone"));
    EXPECT_EQ(run({"--model", model, "--map", map}), 1);
    std::istringstream lines(out.str());
    std::string first, second, third;
    std::getline(lines, first);
    std::getline(lines, second);
    // rfind at position 0 tests that the line begins with the model's path and the start of the
    // message.
    EXPECT_EQ(first.rfind(model + ": its triangles", 0), 0u) << first;
    EXPECT_EQ(second, map + ": 1 of its textures have no picture in its folder: \"textures/gone\"");
    // Exactly one line per broken file, and nothing more.
    EXPECT_FALSE(std::getline(lines, third));
}

// A map as the map compiler leaves it, beside its pictures and shader scripts, with the
// compiler's names for surfaces it never draws, checked by its bare name from its folder.
TEST_F(CheckCommand, AMapBesideItsPicturesPassesWhenNamedFromItsOwnFolder) {
    std::filesystem::create_directories(folder / "scripts");
    // The shader script gives textures/trim its picture, stone.bmp, while noshader and
    // textures/NULL must be passed over rather than reported.
    std::ofstream(folder / "scripts" / "room.shader") << "textures/trim\n{\n\t{\n\t\tmap textures/stone.bmp\n\t}\n}\n";
    write("room.bsp", SoundMap("textures/stone", {"noshader", "textures/trim", "textures/NULL"}));
    const std::filesystem::path before = std::filesystem::current_path();
    // The map is named by its bare file name, so the command has to resolve the pictures from the
    // working directory. That directory is restored before any expectation runs.
    std::filesystem::current_path(folder);
    const int status = run({"--map", "room.bsp"});
    std::filesystem::current_path(before);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(CheckCommand, AMissingFileIsAProblem) {
    // A file that does not exist counts as a problem (status 1), not as a command that cannot run.
    EXPECT_EQ(run({"--map", (folder / "none.bsp").string()}), 1);
    EXPECT_EQ(out.str(), (folder / "none.bsp").string() + ": it is not there\n");
}

TEST_F(CheckCommand, CommandsItCannotRunExitTwo) {
    // No arguments, an option without its file, an unknown option and a quest file each give
    // status 2. err is emptied per run, so it holds only the quest message.
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({"--model"}), 2);
    EXPECT_EQ(run({"--frobnicate"}), 2);
    EXPECT_EQ(run({"main.qst"}), 2);
    EXPECT_EQ(err.str(), "thornvale-check: quest checking is not available in this build\n");
    // --help is the one call that succeeds without a file; it prints the usage, which names --map
    // FILE.
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("--map FILE"), std::string::npos);
}

}  // namespace
}  // namespace tv::testsupport
