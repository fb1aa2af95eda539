// Where the program finds its data and modules: beside itself in the build, in the
// install's own folders once installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "common/InstallLayout.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class InstallLayout : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string bin() const { return (root / "bin").string() + "/"; }

    fs::path root = fs::temp_directory_path() / ("tv_install_layout_" + std::to_string(::getpid()));
};

// Each folder a program finds, and where an installed program has it.
struct Found {
    const char* what;
    std::string (*folder)(const std::string& programFolder);
    std::string (*installed)(const std::string& programFolder);
};
const Found kFound[] = {
    {"game data", GameDataFolder, InstalledDataFolder},
    {"modules", ModuleFolder, InstalledModuleFolder},
    {"server files", ServerFilesFolder, InstalledServerFilesFolder},
};

TEST_F(InstallLayout, AProgramWithoutInstalledFoldersKeepsEverythingBesideItself) {
    for (const Found& f : kFound) {
        EXPECT_EQ(f.folder(bin()), bin()) << f.what;
        EXPECT_EQ(f.folder((root / "bin").string()), bin()) << f.what << ": a missing \"/\" is added";
    }
}

TEST_F(InstallLayout, AnInstalledProgramUsesTheInstallsFolders) {
    for (const Found& f : kFound) {
        const std::string installed = f.installed(bin());
        // Outside the program's folder, inside the prefix, with no ".." left.
        EXPECT_EQ(installed.rfind(root.string() + "/", 0), 0u) << installed;
        EXPECT_EQ(installed.find(".."), std::string::npos) << installed;
        EXPECT_EQ(installed.back(), '/');
        EXPECT_NE(installed, bin());
        fs::create_directories(installed);
        EXPECT_EQ(f.folder(bin()), installed) << f.what;
    }
}

}  // namespace
}  // namespace tv
