#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssetCheck.h"

namespace tv::testsupport {

// A fixture quest copied into a folder of its own, its empty placeholders of models, maps
// and pictures filled with sound files, so the check meets the engine's real loader.
class FixtureQuest {
public:
    explicit FixtureQuest(const std::string& fixture);
    ~FixtureQuest();
    FixtureQuest(const FixtureQuest&) = delete;
    FixtureQuest& operator=(const FixtureQuest&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::string quest() const { return (folder_ / "quest.qst").string(); }
    // The check's lines, with the folder left off the file names.
    std::vector<std::string> check(check::AssetChecker& assets) const;
    std::string relative(const std::string& text) const;

private:
    std::filesystem::path folder_;
};

// A test base whose tests share one asset checker, which starts the engine's null driver.
template <class Base = ::testing::Test>
class WithAssetChecker : public Base {
protected:
    static void SetUpTestSuite() { assets = new check::AssetChecker; }
    static void TearDownTestSuite() {
        delete assets;
        assets = nullptr;
    }
    static inline check::AssetChecker* assets = nullptr;
};

}  // namespace tv::testsupport
