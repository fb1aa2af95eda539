#pragma once
#include <optional>
#include <string>
#include <vector>

#include "TiledMap.h"

namespace tv::levels {

// How a face is drawn: its texture file and its three flags.
struct Surface {
    std::string texture;
    bool twoSided = false, passable = false, fullBright = false;
    bool operator==(const Surface&) const = default;
};

// One square of the map: a floor at some height (a tall one is a wall block), maybe a
// ceiling above it, and the surfaces of its top, its sides and its ceiling.
struct Cell {
    bool exists = false;  // the height layer has a tile here; otherwise nothing is built
    float floor = 0;
    std::optional<float> ceiling;
    std::optional<float> roof;  // a roof face above the ceiling, when the ceiling tile asks
    std::optional<Surface> top, side, under, roofTop;
};

// The map's tile layers read into cells, and the conversion from editor pixels to scene
// units: scene x grows to the right of the map, scene z toward its top (north), y is up.
class MapGrid {
public:
    explicit MapGrid(const TiledMap& map);

    int width() const { return width_; }
    int height() const { return height_; }
    float tileSize() const { return tileSize_; }
    float textureSize() const { return textureSize_; }
    float edgeHeight() const { return edgeHeight_; }

    // Out-of-map positions give a cell that does not exist.
    const Cell& cell(int x, int y) const;

    // Scene position of editor pixels.
    float sceneX(double px) const;
    float sceneZ(double py) const;
    // The cell under editor pixels; throws naming `owner` when there is no floor there.
    const Cell& cellAt(double px, double py, const std::string& owner) const;

    // The surface to use where a cell gives none: the map's default, or an error.
    const Surface& topOf(const Cell& c, int x, int y) const;
    const Surface& sideOf(const Cell& c, int x, int y) const;
    const Surface& underOf(const Cell& c, int x, int y) const;
    const Surface& roofOf(const Cell& c, int x, int y) const;

private:
    void readLayer(const TileLayer& layer);
    Surface surfaceOf(const Properties& tile) const;
    const Surface& orDefault(const std::optional<Surface>& s, const std::optional<Surface>& fallback,
                             const char* what, int x, int y) const;

    const TiledMap& map_;
    int width_, height_;
    float tileSize_, textureSize_, edgeHeight_;
    std::optional<Surface> defaultTop_, defaultSide_, defaultUnder_;
    std::vector<Cell> cells_;
    Cell none_;
};

}  // namespace tv::levels
