#pragma once
#include <vector>

#include "platform/formats/Q3Map.h"
#include "platform/irrlicht/MapTextures.h"

namespace irr::scene {
class SMesh;
}  // namespace irr::scene

namespace tv {

// The drawable, collidable mesh of a checked Quake 3 map's world: polygons, triangle meshes
// and curved patches (tessellated), in the engine's axes (y up), one buffer per texture and
// light map, each under 65536 vertices. `surfaces` has one entry per map texture,
// `lightMaps` one per map light map. Billboards and undrawn tool surfaces are left out.
irr::scene::SMesh* BuildMapMesh(const formats::Q3Map& map, const std::vector<MapSurface>& surfaces,
                                const std::vector<irr::video::ITexture*>& lightMaps);

}  // namespace tv
