// thornvale-autopilot: plays a route through the game on the null driver, unpaced, and
// records the run as a journal that `thornvale --replay` plays back. Level authors re-run
// it after changing a level to record the quest's playthrough afresh.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Pilot.h"
#include "PilotHost.h"
#include "Route.h"
#include "app/App.h"
#include "common/DataError.h"
#include "common/InstallLayout.h"
#include "common/Paths.h"
#include "common/StandardOptions.h"

namespace {

// Printed by --help. The exit codes it lists are the ones main returns: 2 from argument parsing
// and route reading, 1 from the pilot checks after the run.
constexpr const char* kUsage =
    "Usage: thornvale-autopilot [--data-path DIR] [--quest FILE.qst] [--seed N] [--trace] ROUTE JOURNAL\n"
    "\n"
    "Plays the steps of ROUTE through the game (headless, as fast as it goes) and records\n"
    "the run into JOURNAL for `thornvale --replay JOURNAL`. The route's steps are described\n"
    "in docs/replays.md; --trace says each step as it is done; --quest opens a custom quest at\n"
    "the title, as `thornvale --quest` does (replay it with the same option); the dice follow\n"
    "--seed (1 unless said), so a route flies the same way each time. Exits 1 when the route\n"
    "cannot be flown (the step and what was seen are said), 2 for a wrong command line or\n"
    "route.\n";

}  // namespace

// Arguments are parsed and the whole route is read before the game starts, so a bad command line
// or route exits with 2 without ever opening the game.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::string> dataPath;
    bool trace = false;
    std::uint32_t seed = 1;
    std::string quest;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --help and --version win wherever they stand among the arguments. The comma operator
        // prints first, then returns 0.
        if (args[i] == "--help") return std::cout << kUsage, 0;
        if (args[i] == "--version") return std::cout << tv::VersionLine("thornvale-autopilot"), 0;
        // An option that needs a value but comes last is not matched here or below, so it falls to
        // the starts_with("-") branch and counts as an unknown option (exit 2).
        if (args[i] == "--data-path" && i + 1 < args.size()) dataPath = args[++i];
        else if (args[i] == "--trace") trace = true;
        else if (args[i] == "--seed" && i + 1 < args.size()) {
            try {
                // std::stoul throws invalid_argument or out_of_range, and both are caught below as
                // a wrong command line.
                seed = static_cast<std::uint32_t>(std::stoul(args[++i]));
            } catch (const std::exception&) {
                return std::cerr << "thornvale-autopilot: --seed needs a number (try --help)\n", 2;
            }
        }
        else if (args[i] == "--quest" && i + 1 < args.size()) quest = std::filesystem::absolute(args[++i]).lexically_normal().string();
        else if (args[i].starts_with("-")) return std::cerr << "thornvale-autopilot: unknown option " << args[i] << " (try --help)\n", 2;
        else files.push_back(args[i]);
    }
    // The first positional word is the route and the second is the journal. Any other count is
    // refused.
    if (files.size() != 2) return std::cerr << "thornvale-autopilot: needs ROUTE and JOURNAL (try --help)\n", 2;

    std::vector<tv::autopilot::RouteStep> route;
    try {
        // The DataError's message already names the route file and line, so it is printed as it
        // stands.
        route = tv::autopilot::ReadRoute(files[0]);
    } catch (const tv::DataError& e) {
        std::cerr << "thornvale-autopilot: " << e.what() << "\n";
        return 2;
    }
    // Appending an empty component leaves the absolute data path ending in a separator.
    const std::string dataFolder = dataPath ? (std::filesystem::absolute(*dataPath).lexically_normal() / "").string()
                                            : tv::GameDataFolder(tv::ProgramFolder(argv[0]));
    tv::GameCommandLine line;
    line.recordFile = files[1];
    line.headless = true;
    line.fullScreen = false;
    line.questFile = quest;

    // The same clock object goes to the driver and to the PilotHost built in the hook below.
    tv::autopilot::FrameClock clock(1000);
    std::unique_ptr<tv::autopilot::Pilot> pilot;
    std::unique_ptr<tv::autopilot::PilotHost> host;
    tv::GameDriver driver;
    driver.clock = &clock;
    driver.seed = seed;
    // The game calls this hook with its window host and App. The pilot takes the route by move,
    // and the returned PilotHost is what the game uses in place of the window. Both objects are
    // held by main, so they outlive RunThornvale and can be asked about the run afterwards.
    driver.around = [&](tv::ui::Host& window, tv::App& app) -> tv::ui::Host& {
        pilot = std::make_unique<tv::autopilot::Pilot>(app, std::move(route));
        pilot->trace = trace;
        host = std::make_unique<tv::autopilot::PilotHost>(window, *pilot, clock);
        return *host;
    };
    const int status = tv::RunThornvale(dataFolder, line, &driver);
    // pilot stays null if the hook never ran. Then only the game's own status is returned.
    if (pilot && !pilot->crash().empty()) {
        std::cerr << "thornvale-autopilot: " << pilot->crash() << "\n";
        return 1;
    }
    // The game stopped while route steps were still left.
    if (pilot && !pilot->landed()) {
        std::cerr << "thornvale-autopilot: the game ended before the route did\n";
        return 1;
    }
    return status;
}
