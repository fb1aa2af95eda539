/*
 * This code finds the picture for each texture name of a map in that map's folder. The constructor
 * reads the .shader scripts under the folder's scripts directory into a table from shader key to
 * first-stage picture. resolve maps every name, caching by key, through resolveOne. resolveOne
 * drops tool textures and shaders with no picture, follows the shader table, keeps paths inside
 * the folder, tries extensions and loads through the driver. Problems become warnings in the
 * caller's vector.
 */
#include "platform/irrlicht/MapTextures.h"

#include <algorithm>
#include <filesystem>

#include <irrlicht.h>

#include "common/Paths.h"
#include "platform/formats/FileBytes.h"
#include "platform/formats/FormatLimits.h"
#include "platform/formats/Q3Shader.h"

namespace tv {

namespace {

// A name inside the map's folder: relative, without ".." or a drive.
bool StaysInFolder(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos) return false;
    // For example, "a/../b" becomes "/a/../b/" and fails, while "a..b" passes.
    const std::string path = "/" + name + "/";
    return path.find("/../") == std::string::npos;
}

bool EndsWithIgnoringCase(const std::string& s, const std::string& end) {
    // Only the tail of s passes through ShaderKey, so `end` must already be in that form. A
    // shorter s is compared whole.
    return formats::ShaderKey(s.size() >= end.size() ? s.substr(s.size() - end.size()) : s) == end;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    // At most five names are quoted, and " ..." marks the rest.
    for (size_t i = 0; i < names.size() && i < 5; ++i) text += (i ? ", \"" : "\"") + names[i] + "\"";
    if (names.size() > 5) text += " ...";
    return text;
}

}  // namespace

MapTextures::MapTextures(irr::video::IVideoDriver* driver, std::string folder)
    : driver_(driver), folder_(std::move(folder)) {
    readShaderScripts();
}

void MapTextures::readShaderScripts() {
    const std::string scripts = ResolvePath(JoinPath(folder_, "scripts"));
    std::error_code ec;
    std::vector<std::string> files;
    // Any directory error ends the scan quietly, so a missing scripts folder gives no shaders.
    for (auto it = std::filesystem::directory_iterator(scripts, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string path = it->path().string();
        if (EndsWithIgnoringCase(path, ".shader") && it->is_regular_file(ec)) files.push_back(path);
        // The scan stops once kMaxShaderFiles scripts have been collected.
        if (files.size() >= formats::kMaxShaderFiles) break;
    }
    std::sort(files.begin(), files.end());  // the same shader in two scripts: the first by name wins
    for (const std::string& path : files) {
        const formats::FileBytes script = formats::ReadFileBytes(path, formats::kMaxShaderFileBytes);
        const std::string_view text(reinterpret_cast<const char*>(script.bytes.data()), script.bytes.size());
        // emplace keeps the first entry for a key. With sorted paths, that is the one from the
        // earliest file.
        for (auto& [shader, picture] : formats::ShaderFirstStageMaps(text)) shaderPictures_.emplace(shader, picture);
    }
}

// One surface is returned per name, in order, so indices match the map's texture numbers. Names
// sharing a key resolve once and are listed as missing once.
std::vector<MapSurface> MapTextures::resolve(const std::vector<std::string>& names, std::vector<std::string>& warnings) {
    std::vector<MapSurface> surfaces;
    std::map<std::string, MapSurface> found;
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        const std::string key = formats::ShaderKey(name);
        auto known = found.find(key);
        if (known == found.end()) {
            bool isMissing = false;
            known = found.emplace(key, resolveOne(name, warnings, isMissing)).first;
            if (isMissing) missing.push_back(name);
        }
        surfaces.push_back(known->second);
    }
    if (!missing.empty())
        warnings.push_back(std::to_string(missing.size()) + " of its textures have no picture in its folder: " +
                           JoinNames(missing));
    return surfaces;
}

MapSurface MapTextures::resolveOne(const std::string& name, std::vector<std::string>& warnings, bool& missing) {
    if (formats::IsCompilerToolTexture(name)) return MapSurface{nullptr, false};
    std::string picture = name;
    if (auto shader = shaderPictures_.find(formats::ShaderKey(name)); shader != shaderPictures_.end()) {
        // A shader whose first stage names no picture is not drawn.
        if (shader->second.empty()) return MapSurface{nullptr, false};
        picture = shader->second;
    }
    picture = ToNativeSeparators(picture);
    if (!StaysInFolder(picture)) {
        warnings.push_back("its texture \"" + name + "\" names a picture outside its folder");
        return {};
    }
    // Maps name pictures without an extension, or with one the picture no longer has.
    std::string base = picture, given;
    // A dot counts as an extension only with no '/' after it, so "dir.v2/wall" has none.
    if (const size_t dot = picture.find_last_of('.'); dot != std::string::npos && picture.find('/', dot) == std::string::npos) {
        base = picture.substr(0, dot);
        given = picture.substr(dot);
    }
    std::vector<std::string> extensions = {".tga", ".jpg", ".png", ".bmp", ".pcx", ".jpeg"};
    // The extension the map gave is tried first, then the fixed list.
    if (!given.empty()) extensions.insert(extensions.begin(), given);
    for (const std::string& extension : extensions) {
        const std::string path = ResolvePath(JoinPath(folder_, base + extension));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        // A file that fails the header check ends the search, and no other extension is tried.
        if (std::string problem = formats::PictureFileProblem(path); !problem.empty()) {
            warnings.push_back("the picture \"" + base + extension + "\" of its texture \"" + name + "\": " + problem);
            return {};
        }
        irr::video::ITexture* texture = driver_->getTexture(path.c_str());
        // An unreadable picture still yields a drawn surface, with a null texture.
        if (!texture) warnings.push_back("the picture \"" + base + extension + "\" of its texture \"" + name + "\" cannot be read");
        return MapSurface{texture, true};
    }
    // Only when no extension matched a file is the name counted as missing.
    missing = true;
    return {};
}

}  // namespace tv
