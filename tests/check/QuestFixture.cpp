/*
 * Builds throwaway quest folders for the check's tests. A fixture tree is copied into a temporary
 * folder named after the running test, and its empty placeholder files are given content by
 * extension. The object removes the folder when it is destroyed. Tests then rewrite files as CRLF
 * lines, run CheckQuest on quest.qst, and compare the formatted problems with the folder prefix
 * stripped.
 */
#include "QuestFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "QuestCheck.h"
#include "support/BrokenFiles.h"
#include "support/DemoScene.h"

namespace tv::testsupport {

namespace fs = std::filesystem;

namespace {

void Fill(const fs::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".bmp") {
        WriteBmp(path.string(), 8, 8, [](int, int) { return 0x808080u; });
        return;
    }
    // A .md2 or .bsp gets model or map bytes; any other extension is rewritten empty.
    const FileBytes bytes = ext == ".md2" ? SoundModel() : ext == ".bsp" ? SoundMap() : FileBytes{};
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder name of the running test's own: a parameterised test's name holds a "/".
std::string TestFolderName(const std::string& fixture) {
    std::string name = "tv_check_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (char& c : name)
        if (c == '/') c = '_';
    return name + "_" + fixture;
}

}  // namespace

FixtureQuest::FixtureQuest(const std::string& fixture) : folder_(fs::temp_directory_path() / TestFolderName(fixture)) {
    // Clears leftovers of an earlier run, since copying without an overwrite option fails on files
    // that already exist. Two fixture quests of one fixture in one test share this folder.
    fs::remove_all(folder_);
    fs::copy(fs::path(TV_CHECK_FIXTURES) / fixture, folder_, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
        if (entry.is_regular_file() && entry.file_size() == 0) Fill(entry.path());
}

FixtureQuest::~FixtureQuest() { fs::remove_all(folder_); }

void FixtureQuest::write(const std::string& file, const std::vector<std::string>& values) const {
    fs::create_directories((folder_ / file).parent_path());
    std::ofstream out(folder_ / file, std::ios::binary);
    // Lines end in "\r\n", and the file is truncated, so any old content is lost.
    for (const std::string& v : values) out << v << "\r\n";
}

void FixtureQuest::replaceLine(const std::string& file, int line, const std::string& text) const {
    std::vector<std::string> lines;
    {
        std::ifstream in(folder_ / file, std::ios::binary);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
    }
    // Lines count from 1; a line beyond the file makes at throw std::out_of_range.
    lines.at(static_cast<std::size_t>(line - 1)) = text;
    write(file, lines);
}

std::vector<std::string> CutValues(std::vector<std::string> commands) {
    commands.insert(commands.begin(), {"\"Show\"", "#TRUE#"});
    return commands;
}

std::string FixtureQuest::relative(const std::string& text) const {
    std::string out = text;
    const std::string prefix = folder_.string() + "/";
    // Every occurrence is removed, so text naming several files comes out relative throughout.
    for (std::size_t at; (at = out.find(prefix)) != std::string::npos;) out.erase(at, prefix.size());
    return out;
}

std::vector<std::string> FixtureQuest::check(check::AssetChecker& assets) const {
    std::vector<std::string> lines;
    for (const check::QuestProblem& p : check::CheckQuest(quest(), assets))
        lines.push_back(relative(check::FormatProblem(p)));
    return lines;
}

}  // namespace tv::testsupport
