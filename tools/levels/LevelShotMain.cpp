// thornvale-level-shot: renders every level of a quest from the player's start and from
// above, with the game's own readers and scene set-up, for review without playing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <variant>

#include "QuestWalk.h"
#include "ShotWindow.h"
#include "common/DataError.h"
#include "common/StandardOptions.h"
#include "level/LevelSetup.h"
#include "start/DataFolders.h"

namespace fs = std::filesystem;
using namespace tv;
using namespace tv::levels;

namespace {

// LookFromAbove takes its aspect ratio from these sizes, so the overhead framing matches the
// picture that is saved.
constexpr int kWidth = 640, kHeight = 480;
constexpr float kOverheadFieldOfView = 60.0f;

// Builds the scene when the engine is ready, as the game screen does, and reports files
// that the engine could not load.
class ShotEvents : public Engine3DEvents {
public:
    // Points at the current visit's LevelSetup and is cleared after the visit; while it is null,
    // Ready only sets the flag.
    LevelSetup* setup = nullptr;
    bool ready = false;
    // Counts the engine's reports over all levels; any report makes main return 1.
    int problems = 0;
    void Ready() override {
        if (setup) setup->Ready();
        ready = true;
    }
    void Problem(const std::string& message) override {
        std::fprintf(stderr, "  %s\n", message.c_str());
        ++problems;
    }
};

// The camera high above the middle of the level's faces, looking straight down with the
// map's north at the top, seeing all of it.
void LookFromAbove(Engine3D& engine, const SceneData& scene) {
    // The bounds start inverted so the first corner replaces them. maxY starts at 0, so the camera
    // height is measured from at least 0.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, maxY = 0;
    for (const SceneRecord& r : scene.records) {
        const auto* f = std::get_if<SceneFace>(&r);
        if (!f) continue;
        // Each face holds 12 floats, x, y and z for each of its four corners, so corner i begins
        // at i * 3.
        for (std::size_t i = 0; i < 4; ++i) {
            minX = std::min(minX, f->corners[i * 3]);
            maxX = std::max(maxX, f->corners[i * 3]);
            maxY = std::max(maxY, f->corners[i * 3 + 1]);
            minZ = std::min(minZ, f->corners[i * 3 + 2]);
            maxZ = std::max(maxZ, f->corners[i * 3 + 2]);
        }
    }
    // With no faces the bounds stay inverted; collapsing them to the origin still gives the camera
    // a position.
    if (minX > maxX) minX = maxX = minZ = maxZ = 0;
    const float halfTan = std::tan(kOverheadFieldOfView / 2 * 3.14159265f / 180);
    const float aspect = static_cast<float>(kWidth) / kHeight;
    // Takes the larger of the heights needed to fit the depth in the vertical view and the width
    // in the horizontal view, plus a 4% margin. For a 400 by 300 area: halfTan = tan 30° ≈ 0.577,
    // 150 / 0.577 ≈ 260 and 200 / (0.577 × 1.333) ≈ 260, giving about 270.
    const float above = std::max((maxZ - minZ) / 2 / halfTan, (maxX - minX) / 2 / (halfTan * aspect)) * 1.04f;
    engine.SetFog(false, 0, 0, 0, 0);
    // Fog is turned off and the view range is set past the camera's height above the tallest
    // corner, so the floor far below is not lost to distance.
    engine.SetViewRange(above + maxY + 500, kOverheadFieldOfView);
    engine.CameraSetPosition((minX + maxX) / 2, maxY + above, (minZ + maxZ) / 2);
    engine.CameraSetRotation(270, -89);
}

constexpr const char* kUsage =
    "usage: thornvale-level-shot GAME_FOLDER [QUEST.qst] [OUT_FOLDER]\n"
    "Renders each level the quest reaches (default main.qst) from the player's first start in it\n"
    "(NAME-eye.png) and from above (NAME-above.png) into OUT_FOLDER (default level-shots).\n"
    "  --version  prints the version\n"
    "  --help     prints this text\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A single argument may be a standard option such as --help; the answer has a value only when
    // the option was handled.
    if (argc == 2)
        if (auto answered = tv::AnswerStandardOption("thornvale-level-shot", argv[1], kUsage, std::cout)) return *answered;
    // Any other argument starting with a dash is refused before the argument count is checked.
    if (argc >= 2 && argv[1][0] == '-') return tv::RefuseOption("thornvale-level-shot", argv[1], std::cerr);
    if (argc < 2 || argc > 4) return Usage();
    Settings settings;
    // Appending an empty part ends the absolute path with a separator, so the data folder is
    // passed on as a folder.
    settings.dataFolder = (fs::absolute(argv[1]) / "").string();
    SetDataFolders(settings);
    settings.options[OPT_MULTITEXTURING] = settings.options[OPT_BACKCULLING] = true;
    settings.options[OPT_RENDER_HIDDEN] = settings.options[OPT_HARDWARE_3D] = true;
    const std::string quest = argc > 2 ? argv[2] : "main.qst";
    const fs::path out = argc > 3 ? argv[3] : "level-shots";

    std::vector<LevelVisit> visits;
    try {
        // Every level is read before the window opens, so a file that does not read ends the run
        // before any rendering.
        visits = WalkQuestLevels(settings.dataFolder, quest);
        fs::create_directories(out);
    } catch (const DataError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    ShotEvents events;
    auto window = ShotWindow::Open(kWidth, kHeight, &events);
    if (!window) {
        std::fprintf(stderr, "thornvale-level-shot: cannot open an OpenGL window (is DISPLAY set?)\n");
        return 1;
    }
    // One character serves every visit, so each level is entered with the same quest variables.
    CharacterState character;  // a new character: quest variables all 0
    int failures = 0;
    // A made-up clock advanced by 16 for each frame, so frame timing does not depend on real time.
    std::uint32_t now = 0;
    for (LevelVisit& v : visits) {
        // Each visit gets a new quest and level state. Only the node, the start position and the
        // level already read are filled in, as when the player first arrives there.
        QuestRunnerState quest;
        LevelRuntimeState level;
        quest.currentNode = v.node;
        quest.nodeStartX = v.x, quest.nodeStartY = v.y, quest.nodeStartZ = v.z, quest.nodeStartHeading = v.heading;
        quest.level = v.level;
        LevelSetup setup(window->engine(), quest, level, character, settings);
        events.setup = &setup;
        events.ready = false;
        const auto started = std::chrono::steady_clock::now();
        setup.ld();
        // Waits at most 200 frames for Ready. If Ready never comes, the loop still goes on to
        // time, report and shoot the level.
        for (int i = 0; i < 200 && !events.ready; ++i) window->turn(now += 16);
        const auto built = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
        std::printf("%s: %zu scene records, %zu enemies, start %g %g %g heading %g, built in %.0f ms\n",
                    v.node.c_str(), v.level.scene.records.size(), v.level.enemies.size(), v.x, v.y, v.z, v.heading,
                    built.count());
        // A few frames let the torches and idle figures come to life.
        for (int i = 0; i < 10; ++i) window->turn(now += 16);
        // Pictures are named after the node's stem, so node "cave.lvl" gives cave-eye.png and
        // cave-above.png.
        const std::string stem = fs::path(v.node).stem().string();
        const bool eye = window->shoot((out / (stem + "-eye.png")).string());
        // The eye picture must be taken before the camera moves. One more frame then draws the
        // overhead view before the second shot.
        LookFromAbove(window->engine(), v.level.scene);
        window->turn(now += 16);
        const bool above = window->shoot((out / (stem + "-above.png")).string());
        if (!eye || !above) {
            std::fprintf(stderr, "%s: the pictures cannot be written into %s\n", v.node.c_str(), out.c_str());
            ++failures;
        }
        // The engine is terminated after each level. The setup pointer is cleared because setup is
        // destroyed at the end of this iteration.
        window->engine().Terminate();
        events.setup = nullptr;
    }
    // Exit status is 1 when any picture failed to save or the engine reported any problem.
    return failures || events.problems ? 1 : 0;
}
