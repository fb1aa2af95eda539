/*
 * Reads each quest model or map file into memory under a size limit and checks it with the format
 * validators. Only then is the mesh built, from those same bytes. Models go through Irrlicht's
 * loader from a memory file whose name is the mesh cache key, so a second load of a path returns
 * the cached mesh without reading the file again. Maps are built by BuildMapMesh, and light maps
 * become named textures that maps with equal texels share. Validation failures and std::bad_alloc
 * come back as a problem string.
 */
#include "platform/irrlicht/GuardedLoader.h"

#include <cstdio>
#include <new>

#include <irrlicht.h>

#include "platform/formats/FileBytes.h"
#include "platform/formats/FormatLimits.h"
#include "platform/formats/Md2Check.h"
#include "platform/formats/Q3Map.h"
#include "platform/irrlicht/MapMesh.h"
#include "platform/irrlicht/MapTextures.h"

namespace tv {

using namespace irr;

namespace {

// The cache name of a checked model: the loader is picked by the name's extension, so it
// always ends in ".md2", whatever the quest called the file.
io::path ModelCacheName(const std::string& path) {
    io::path name = path.c_str();
    // For example "guard.mdl" is cached as "guard.mdl.md2", while "guard.md2" keeps its name.
    if (!core::hasFileExtension(name, "md2")) name += ".md2";
    return name;
}

// A light map's texture, shared by maps with the same light map.
video::ITexture* LightMapTexture(video::IVideoDriver* driver, const std::vector<std::uint8_t>& texels) {
    // A 64-bit hash of every texel byte (xor, then multiply) names the texture, so equal texels
    // give equal names and findTexture returns the one made first.
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint8_t b : texels) hash = (hash ^ b) * 1099511628211ull;
    // Ten characters of prefix, sixteen hex digits and the terminator fit in 40.
    char name[40];
    std::snprintf(name, sizeof name, "#lightmap-%016llx", static_cast<unsigned long long>(hash));
    if (video::ITexture* known = driver->findTexture(name)) return known;
    const core::dimension2du size(formats::Q3Map::kLightMapSide, formats::Q3Map::kLightMapSide);
    video::IImage* image = driver->createImageFromData(video::ECF_R8G8B8, size, const_cast<std::uint8_t*>(texels.data()),
                                                       false, false);
    video::ITexture* texture = image ? driver->addTexture(name, image) : nullptr;
    if (image) image->drop();
    return texture;
}

}  // namespace

ModelLoad LoadModelGuarded(scene::ISceneManager* smgr, const std::string& path) {
    ModelLoad load;
    const io::path name = ModelCacheName(path);
    // A model in the cache was checked when it was loaded.
    if ((load.mesh = smgr->getMeshCache()->getMeshByName(name))) return load;
    try {
        // The size limit is applied while reading, and the MD2 check runs only on bytes that were
        // read without a problem.
        formats::FileBytes file = formats::ReadFileBytes(path, formats::kMaxModelFileBytes);
        if (file.problem.empty()) file.problem = formats::Md2Problem(file.bytes);
        if (!file.problem.empty()) {
            load.problem = file.problem;
            return load;
        }
        // The memory file does not own the bytes, which stay in file.bytes until the function
        // returns, after the loader has finished with them.
        io::IReadFile* memory = smgr->getFileSystem()->createMemoryReadFile(
            file.bytes.data(), static_cast<s32>(file.bytes.size()), name, false);
        load.mesh = smgr->getMesh(memory);
        memory->drop();
        // A mesh without a first frame is also taken out of the cache, or the next call would
        // return it unchecked; placeModel reads frame 0.
        if (load.mesh && (load.mesh->getFrameCount() == 0 || !load.mesh->getMesh(0))) {
            smgr->getMeshCache()->removeMesh(load.mesh);
            load.mesh = nullptr;
        }
        if (!load.mesh) load.problem = "the model loader refused it";
    } catch (const std::bad_alloc&) {
        load.mesh = nullptr;
        load.problem = kOutOfMemoryProblem;
    }
    return load;
}

MapLoad LoadMapGuarded(scene::ISceneManager* smgr, const std::string& path, const std::string& folder) {
    MapLoad load;
    try {
        formats::Q3Map map;
        {
            // The file's bytes go before the mesh is built: only what is drawn stays.
            const formats::FileBytes file = formats::ReadFileBytes(path, formats::kMaxMapFileBytes);
            load.problem = file.problem.empty() ? formats::ParseQ3Map(file.bytes, map) : file.problem;
        }
        if (!load.problem.empty()) return load;
        video::IVideoDriver* driver = smgr->getVideoDriver();
        std::vector<video::ITexture*> lightMaps;
        // Kept in file order, parallel to map.lightMaps; an entry is null when the image could not
        // be made.
        for (const auto& texels : map.lightMaps) lightMaps.push_back(LightMapTexture(driver, texels));
        const std::vector<MapSurface> surfaces = MapTextures(driver, folder).resolve(map.textures, load.warnings);
        load.mesh = BuildMapMesh(map, surfaces, lightMaps);
        // A map that yields no buffer at all counts as a failure, not as an empty world.
        if (load.mesh->getMeshBufferCount() == 0) {
            load.mesh->drop();
            load.mesh = nullptr;
            load.problem = "it has no surfaces to draw";
        }
    } catch (const std::bad_alloc&) {
        // The mesh is dropped here because the caller only drops a mesh it receives.
        if (load.mesh) load.mesh->drop();
        load.mesh = nullptr;
        load.problem = kOutOfMemoryProblem;
    }
    return load;
}

}  // namespace tv
