#include "AssetCheck.h"

#include <filesystem>

#include <irrlicht.h>

#include "platform/irrlicht/GuardedLoader.h"

namespace tv::check {

using namespace irr;

// Defined here only, so the engine's types stay out of the header's forward declaration.
struct AssetChecker::Device {
    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
};

AssetChecker::AssetChecker() : device_(std::make_unique<Device>()) {
    SIrrlichtCreationParameters p;
    p.DriverType = video::EDT_NULL;
    p.LoggingLevel = ELL_NONE;
    device_->device = createDeviceEx(p);
    if (device_->device) device_->smgr = device_->device->getSceneManager();
}

AssetChecker::~AssetChecker() {
    if (device_->device) device_->device->drop();
}

std::vector<CheckProblem> AssetChecker::model(const std::string& path) {
    if (!device_->smgr) return {{path, "the model loader could not be started"}};
    const ModelLoad load = LoadModelGuarded(device_->smgr, path);
    if (load.mesh) return {};
    return {{path, load.problem}};
}

std::vector<CheckProblem> AssetChecker::map(const std::string& path, const std::string& folder) {
    if (!device_->smgr) return {{path, "the map loader could not be started"}};
    // A bare file name lies in the current folder, not at the root of the file system.
    const std::string mapFolder = std::filesystem::path(path).parent_path().string();
    // An explicit folder wins. Otherwise "maps/a.bsp" gives "maps/", and a bare "a.bsp" gives
    // "./".
    const std::string pictures = !folder.empty() ? folder : mapFolder.empty() ? "./" : mapFolder + "/";
    const MapLoad load = LoadMapGuarded(device_->smgr, path, pictures);
    std::vector<CheckProblem> problems;
    if (!load.mesh) problems.push_back({path, load.problem});
    for (const std::string& warning : load.warnings) problems.push_back({path, warning});
    // The mesh is not kept: once its problems are copied, the checker drops it.
    if (load.mesh) load.mesh->drop();
    // Pictures stay in the driver's cache only while one file is checked.
    device_->smgr->getVideoDriver()->removeAllTextures();
    return problems;
}

std::vector<CheckProblem> CheckModelFile(const std::string& path) { return AssetChecker().model(path); }
std::vector<CheckProblem> CheckMapFile(const std::string& path) { return AssetChecker().map(path); }

}  // namespace tv::check
