/*
 * Reads a tile map into a grid of cells and answers the questions that scene building asks about
 * them. The constructor reads the map-wide sizes and default textures, then every height layer
 * before any other layer, because floor, wall and ceiling tiles may only lie on cells that a
 * height tile created. Cells are stored row by row in one vector, and positions outside the map
 * give an empty cell. Editor pixels become scene units by dividing by the tile's pixel size and
 * multiplying by tileSize. Bad input is reported through the map's fail.
 */
#include "MapGrid.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tv::levels {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Where(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

MapGrid::MapGrid(const TiledMap& map)
    : map_(map), width_(map.width), height_(map.height),
      cells_(static_cast<size_t>(map.width) * static_cast<size_t>(map.height)) {
    const Properties& p = map.properties;
    tileSize_ = static_cast<float>(p.number("tileSize", 16));
    // textureSize defaults to tileSize, so a texture spans exactly one tile unless the map says
    // otherwise.
    textureSize_ = static_cast<float>(p.number("textureSize", tileSize_));
    edgeHeight_ = static_cast<float>(p.number("edgeHeight", 32));
    if (tileSize_ <= 0 || textureSize_ <= 0) p.fail("\"tileSize\" and \"textureSize\" must be above 0");
    // A map default surface carries only its texture name, so its three flags stay false.
    auto fallback = [&](const char* name) -> std::optional<Surface> {
        if (!p.has(name)) return std::nullopt;
        return Surface{p.requiredString(name)};
    };
    defaultTop_ = fallback("floorTexture");
    defaultSide_ = fallback("wallTexture");
    defaultUnder_ = fallback("ceilingTexture");

    bool sawHeights = false;
    // Heights first: the other layers describe cells that the height layer made.
    for (const TileLayer& layer : map.tileLayers)
        if (Lower(layer.name) == "height") {
            readLayer(layer);
            sawHeights = true;
        }
    // Without a height layer no cell could exist, so the map is refused.
    if (!sawHeights) map.fail("no tile layer named \"height\"");
    // Layer names are compared in lower case, so every layer named "height" in any case was
    // already read in the first loop and is skipped here.
    for (const TileLayer& layer : map.tileLayers)
        if (Lower(layer.name) != "height") readLayer(layer);
}

Surface MapGrid::surfaceOf(const Properties& tile) const {
    Surface s;
    s.texture = tile.requiredString("texture");
    s.twoSided = tile.boolean("twoSided", false);
    s.passable = tile.boolean("passable", false);
    s.fullBright = tile.boolean("fullBright", false);
    return s;
}

void MapGrid::readLayer(const TileLayer& layer) {
    const std::string kind = Lower(layer.name);
    // The kind is matched in lower case, so "Floor" and "FLOOR" are both floor layers.
    if (kind != "height" && kind != "floor" && kind != "wall" && kind != "ceiling")
        map_.fail("unknown tile layer \"" + layer.name + "\" (layers are height, floor, wall and ceiling)");
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t gid = layer.at(x, y);
            // Tiled gives 0 for an empty tile, so empty cells of a layer leave the grid untouched.
            if (gid == 0) continue;
            const Properties* tile = map_.tile(gid);
            const std::string where = "layer \"" + layer.name + "\" tile " + Where(x, y);
            if (!tile) map_.fail(where + ": its tile has no properties");
            // Row-major index: in a map 10 cells wide, cell (3, 2) is entry 2 × 10 + 3 = 23.
            Cell& c = cells_[static_cast<size_t>(y * width_ + x)];
            if (kind != "height" && !c.exists)
                map_.fail(where + ": there is no height tile under it");
            if (kind == "height") {
                if (!tile->has("height")) map_.fail(where + ": its tile has no \"height\"");
                c.exists = true;
                c.floor = static_cast<float>(tile->number("height", 0));
            } else if (kind == "floor") {
                c.top = surfaceOf(*tile);
            } else if (kind == "wall") {
                c.side = surfaceOf(*tile);
            } else {
                // A ceiling tile must give "height". Roof height, texture and roofTexture are
                // optional; roofTexture sets only a texture name, with all flags false.
                if (!tile->has("height")) map_.fail(where + ": its tile has no \"height\"");
                c.ceiling = static_cast<float>(tile->number("height", 0));
                if (tile->has("roof")) c.roof = static_cast<float>(tile->number("roof", 0));
                if (tile->has("texture")) c.under = surfaceOf(*tile);
                if (tile->has("roofTexture")) c.roofTop = Surface{tile->requiredString("roofTexture")};
                // Equal heights are refused as well. A roof may equal the ceiling, and
                // HorizontalFaces then draws no roof face.
                if (*c.ceiling <= c.floor) map_.fail(where + ": the ceiling is not above the floor");
                if (c.roof && *c.roof < *c.ceiling) map_.fail(where + ": the roof is below the ceiling");
            }
        }
}

const Cell& MapGrid::cell(int x, int y) const {
    // Out-of-range positions return none_, a default Cell with exists false, so callers can look
    // at neighbours across the edge without their own bounds checks.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return none_;
    return cells_[static_cast<size_t>(y * width_ + x)];
}

float MapGrid::sceneX(double px) const { return static_cast<float>(px / map_.tileWidth * tileSize_); }
// Z is negated so that rows lower in the editor go toward -z and the map's top is north. With
// 32-pixel tiles and tileSize 16, pixel y 64 becomes z = -32.
float MapGrid::sceneZ(double py) const { return static_cast<float>(-py / map_.tileHeight * tileSize_); }

const Cell& MapGrid::cellAt(double px, double py, const std::string& owner) const {
    // floor rather than truncation sends a position just left of or above the map, such as -1
    // pixel, to tile -1, which lies outside, instead of to tile 0.
    const int x = static_cast<int>(std::floor(px / map_.tileWidth));
    const int y = static_cast<int>(std::floor(py / map_.tileHeight));
    const Cell& c = cell(x, y);
    if (!c.exists) throw MapError(map_.label + ": " + owner + ": stands on no floor (tile " + Where(x, y) + ")");
    return c;
}

const Surface& MapGrid::orDefault(const std::optional<Surface>& s, const std::optional<Surface>& fallback,
                                  const char* what, int x, int y) const {
    if (s) return *s;
    if (fallback) return *fallback;
    map_.fail(std::string("tile ") + Where(x, y) + ": no " + what + " texture here and no map default");
}

const Surface& MapGrid::topOf(const Cell& c, int x, int y) const {
    return orDefault(c.top, defaultTop_, "floor", x, y);
}
const Surface& MapGrid::sideOf(const Cell& c, int x, int y) const {
    return orDefault(c.side, defaultSide_, "wall", x, y);
}
const Surface& MapGrid::underOf(const Cell& c, int x, int y) const {
    return orDefault(c.under, defaultUnder_, "ceiling", x, y);
}

}  // namespace tv::levels

namespace tv::levels {

const Surface& MapGrid::roofOf(const Cell& c, int x, int y) const {
    // A roof without its own texture takes the cell's wall surface, which may itself be the map
    // default.
    return c.roofTop ? *c.roofTop : sideOf(c, x, y);
}

}  // namespace tv::levels
