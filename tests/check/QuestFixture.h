#pragma once
#include <gtest/gtest.h>

#include <cctype>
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
    // Writes `file` (relative to the quest's folder) with `values`, one a line, as the game
    // writes its files.
    void write(const std::string& file, const std::vector<std::string>& values) const;
    // Replaces line `line` (from 1) of `file`.
    void replaceLine(const std::string& file, int line, const std::string& text) const;
    // The check's lines, with the folder left off the file names.
    std::vector<std::string> check(check::AssetChecker& assets) const;
    std::string relative(const std::string& text) const;

private:
    std::filesystem::path folder_;
};

// The values of a cut script of the given commands: its header, letterboxed, and them.
std::vector<std::string> CutValues(std::vector<std::string> commands);

// A table case's test name: its `name` with every character but letters and digits as "_".
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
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
