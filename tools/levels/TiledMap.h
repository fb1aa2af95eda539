#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tv::levels {

// A map that cannot be compiled. The message already names the file and the thing at
// fault ("village.tmj: object 12 \"Gate\": ..."), ready to print.
class MapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Custom properties of a map, tile or object, as the map editor stores them. Reading a
// property marks it used, so names nobody read (typos) can be reported afterwards.
class Properties {
public:
    Properties() = default;
    // `owner` names where the properties sit, for messages ("village.tmj: object 3 \"Gate\"").
    Properties(std::string owner, const nlohmann::json& list);

    // Adds the entries of `defaults` that this set does not hold (a template's properties).
    void inherit(const Properties& defaults);
    void set(const std::string& name, nlohmann::json value);

    bool has(const std::string& name) const { return values_.count(name) > 0; }
    double number(const std::string& name, double fallback) const;
    double requiredNumber(const std::string& name) const;
    // A whole number within a 16-bit Integer's range.
    int integer(const std::string& name, int fallback) const;
    bool boolean(const std::string& name, bool fallback) const;
    std::string string(const std::string& name, const std::string& fallback) const;
    std::string requiredString(const std::string& name) const;
    // A colour as red, green, blue from 0 to 1 ("#rrggbb" or "#aarrggbb").
    struct Colour {
        float r = 0, g = 0, b = 0;
    };
    Colour colour(const std::string& name, Colour fallback) const;
    // An object reference: the id of the object it names, 0 when absent.
    int objectId(const std::string& name) const;

    // Throws for the first property that no reader asked for.
    void rejectUnused() const;
    const std::string& owner() const { return owner_; }
    [[noreturn]] void fail(const std::string& problem) const;

private:
    const nlohmann::json* find(const std::string& name) const;

    std::string owner_;
    std::map<std::string, nlohmann::json> values_;
    mutable std::set<std::string> used_;
};

struct TileLayer {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint32_t> gids;  // row by row, flip bits removed; 0 is empty
    std::uint32_t at(int x, int y) const {
        return gids[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

struct MapObject {
    int id = 0;
    std::string name;
    std::string type;   // "type" or, in some editor versions, "class"
    double x = 0, y = 0, width = 0, height = 0;  // editor pixels, y down
    bool point = false, ellipse = false, polygon = false, tile = false;
    double rotation = 0;
    Properties properties;
    std::string describe;  // "object 12 \"Gate\"" for messages
};

// A map of the Tiled editor in its JSON format, with external tilesets (.tsj/.json) and
// object templates (.tj/.json) resolved relative to the map's folder.
struct TiledMap {
    std::string file;  // as given, for messages
    std::string label; // the file name without its folders, for messages
    int width = 0, height = 0;           // in tiles
    int tileWidth = 0, tileHeight = 0;   // editor pixels of one tile
    Properties properties;
    std::vector<TileLayer> tileLayers;
    std::vector<MapObject> objects;      // of every object layer, in layer and file order
    std::map<std::uint32_t, Properties> tileProperties;  // by global tile id

    // The tile's properties, or null when its tileset gives it none.
    const Properties* tile(std::uint32_t gid) const;
    [[noreturn]] void fail(const std::string& problem) const;
};

TiledMap LoadTiledMap(const std::string& path);
// Reads a map held in memory; `path` names it and anchors relative tileset paths.
TiledMap ParseTiledMap(const std::string& path, const std::string& text);

}  // namespace tv::levels
