#pragma once
#include <map>
#include <string>
#include <vector>

namespace irr::video {
class ITexture;
class IVideoDriver;
}  // namespace irr::video

namespace tv {

// How the surfaces of one map texture are drawn.
struct MapSurface {
    irr::video::ITexture* texture = nullptr;  // null: drawn untextured
    bool drawn = true;                        // false for tool shaders with no image stage
};

// Finds the pictures of a map's textures in the map's folder. A texture named by a shader
// of the folder's `scripts/*.shader` takes the picture of that shader's first image stage;
// any other is the picture of its own name. Either is tried as written and then with the
// picture extensions Quake 3 maps use, ignoring letter case. Each picture's header is
// checked before it is decoded. The compiler's names for surfaces it never draws are not
// drawn and need no picture.
class MapTextures {
public:
    MapTextures(irr::video::IVideoDriver* driver, std::string folder);
    // One surface per texture name; what could not be found or read goes into `warnings`.
    std::vector<MapSurface> resolve(const std::vector<std::string>& names, std::vector<std::string>& warnings);

private:
    void readShaderScripts();
    MapSurface resolveOne(const std::string& name, std::vector<std::string>& warnings, bool& missing);

    irr::video::IVideoDriver* driver_;
    std::string folder_;
    std::map<std::string, std::string> shaderPictures_;  // shader -> first stage picture ("" none)
};

}  // namespace tv
