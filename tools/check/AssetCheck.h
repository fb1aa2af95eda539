#pragma once
#include <memory>
#include <string>
#include <vector>

namespace tv::check {

// One thing wrong with a quest's file, printed as "file: message".
struct CheckProblem {
    std::string file;
    std::string message;
};

// Checks models and maps with the engine's own guarded loader on a display-less device:
// what the game would refuse or miss is reported here first. One checker serves any
// number of files.
class AssetChecker {
public:
    AssetChecker();
    ~AssetChecker();
    AssetChecker(const AssetChecker&) = delete;
    AssetChecker& operator=(const AssetChecker&) = delete;

    // An MD2 model, as AddActor loads it.
    std::vector<CheckProblem> model(const std::string& path);
    // A Quake 3 map, as LoadMap loads it, with its pictures looked for in `folder` (the
    // map's own folder when empty).
    std::vector<CheckProblem> map(const std::string& path, const std::string& folder = "");

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

std::vector<CheckProblem> CheckModelFile(const std::string& path);
std::vector<CheckProblem> CheckMapFile(const std::string& path);

}  // namespace tv::check
