// thornvale-levelc: compiles maps of the Tiled editor into the game's level and scene files.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "HandleList.h"
#include "LevelCompiler.h"
#include "LevelFileWriter.h"
#include "common/NumberFormat.h"
#include "common/SeqWriter.h"
#include "common/StandardOptions.h"

namespace fs = std::filesystem;
using namespace tv::levels;

namespace {

constexpr const char* kUsage =
                 "usage: thornvale-levelc [--entries] [--handles] [--stamp FILE] -o GAME_FOLDER MAP.tmj...\n"
                 "Writes each map's level file into GAME_FOLDER/lvl and its scene file into GAME_FOLDER/3d.\n"
                 "All maps of a quest are given together, so triggers can name entries of other maps.\n"
                 "--entries  also prints every entry as: node entry x y z heading\n"
                 "--handles  also prints the handles cut scripts name: node kind number what x y z\n"
                 "--version  prints the version\n"
                 "--help     prints this text\n";

// Status 2 signals bad usage, apart from the 1 of a compile failure.
int Usage() {
    std::cerr << kUsage;
    return 2;
}

// Creates the folders first; a failed save becomes a MapError, so main reports it and returns 1
// like any map error.
void Save(const tv::SeqWriter& writer, const fs::path& path) {
    fs::create_directories(path.parent_path());
    if (!writer.save(path.string())) throw MapError(path.string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    std::string outFolder, stamp;
    bool listEntries = false, listHandles = false;
    std::vector<std::string> maps;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // --version and --help are answered before any other argument is looked at.
        if (auto answered = tv::AnswerStandardOption("thornvale-levelc", arg, kUsage, std::cout)) return *answered;
        // A "-o" or "--stamp" with nothing after it falls through to the refusal of unknown
        // options.
        if (arg == "-o" && i + 1 < argc) outFolder = argv[++i];
        else if (arg == "--stamp" && i + 1 < argc) stamp = argv[++i];
        else if (arg == "--entries") listEntries = true;
        else if (arg == "--handles") listHandles = true;
        else if (!arg.empty() && arg[0] == '-') return tv::RefuseOption("thornvale-levelc", arg, std::cerr);
        else maps.push_back(arg);
    }
    // Both an output folder and at least one map are needed.
    if (outFolder.empty() || maps.empty()) return Usage();
    try {
        std::vector<CompiledLevel> levels;
        levels.reserve(maps.size());
        // Every map is compiled and every entry resolved before anything is written, so a MapError
        // in any map leaves no files written.
        for (const std::string& m : maps) levels.push_back(CompileMap(LoadTiledMap(m)));
        ResolveEntries(levels);
        for (const CompiledLevel& l : levels) {
            tv::SeqWriter level, scene;
            WriteLevel(l.level, level);
            WriteScene(l.scene, scene);
            // The level file goes to lvl/ under its node name, and the scene file to 3d/ under the
            // name its header gives.
            Save(level, fs::path(outFolder) / "lvl" / l.node);
            Save(scene, fs::path(outFolder) / "3d" / l.level.header.sceneFile);
            // Entries print in name order, because they are kept in a std::map.
            if (listEntries)
                for (const auto& [name, e] : l.entries)
                    std::printf("%s %s %s %s %s %s\n", l.node.c_str(), name.c_str(), tv::FormatSingle(e.x).c_str(),
                                tv::FormatSingle(e.y).c_str(), tv::FormatSingle(e.z).c_str(),
                                tv::FormatSingle(e.heading).c_str());
            if (listHandles)
                for (const std::string& line : HandleList(l)) std::printf("%s\n", line.c_str());
        }
        // The stamp is written, replacing any earlier one, only after every level has been saved.
        if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << levels.size() << " levels\n";
    } catch (const MapError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
