#pragma once
#include <string>
#include <vector>

namespace irr::scene {
class IAnimatedMesh;
class IMesh;
class ISceneManager;
}  // namespace irr::scene

namespace tv {

// The one way models and maps from quest files reach Irrlicht: the file is read into
// memory, checked by our own validator, and only then handed to a loader, from memory, so
// what was checked is what is loaded. Allocation failure inside a loader comes back as a
// problem too.

// What is said of a file whose loading ran out of memory.
inline constexpr const char* kOutOfMemoryProblem = "there is not enough memory to load it";

struct ModelLoad {
    irr::scene::IAnimatedMesh* mesh = nullptr;  // held by the scene manager's mesh cache
    std::string problem;                        // "" when loaded
};
// An MD2 model (the only model format the engine reads).
ModelLoad LoadModelGuarded(irr::scene::ISceneManager* smgr, const std::string& path);

struct MapLoad {
    irr::scene::IMesh* mesh = nullptr;  // the world's geometry; the caller drops it
    std::string problem;                // "" when loaded
    std::vector<std::string> warnings;  // what is missing from a loaded map (pictures)
};
// A Quake 3 map, built by our own code from the checked file. Pictures are found in
// `folder` (the map's folder), through the first image stage of the folder's shader
// scripts (`scripts/*.shader`) when a shader of the texture's name is there.
MapLoad LoadMapGuarded(irr::scene::ISceneManager* smgr, const std::string& path, const std::string& folder);

}  // namespace tv
