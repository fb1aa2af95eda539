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

TEST_F(InstallLayout, AProgramWithoutInstalledFoldersKeepsEverythingBesideItself) {
    EXPECT_EQ(GameDataFolder(bin()), bin());
    EXPECT_EQ(ModuleFolder(bin()), bin());
    EXPECT_EQ(GameDataFolder((root / "bin").string()), bin());  // a missing "/" is added
}

TEST_F(InstallLayout, AnInstalledProgramUsesTheInstallsFolders) {
    const std::string data = InstalledDataFolder(bin());
    const std::string modules = InstalledModuleFolder(bin());
    // Outside the program's folder, inside the prefix, with no ".." left in them.
    for (const std::string& folder : {data, modules}) {
        EXPECT_EQ(folder.rfind(root.string() + "/", 0), 0u) << folder;
        EXPECT_EQ(folder.find(".."), std::string::npos) << folder;
        EXPECT_EQ(folder.back(), '/');
        EXPECT_NE(folder, bin());
        fs::create_directories(folder);
    }
    EXPECT_EQ(GameDataFolder(bin()), data);
    EXPECT_EQ(ModuleFolder(bin()), modules);
}

}  // namespace
}  // namespace tv
