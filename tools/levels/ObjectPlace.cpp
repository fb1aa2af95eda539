/*
 * Turns a map object into a scene position: the centre of its bounds picks the grid cell, and that
 * cell's floor plus the lift gives its height. It also gives the radius of a shape in scene units.
 */
#include "ObjectPlace.h"

#include <algorithm>

namespace tv::levels {

Place PlaceOf(const MapGrid& grid, const MapObject& o, const std::string& mapLabel, float defaultLift) {
    if (o.polygon || o.tile) throw MapError(mapLabel + ": " + o.describe + ": use a point, rectangle or ellipse");
    if (o.rotation != 0) throw MapError(mapLabel + ": " + o.describe + ": objects may not be rotated (use \"heading\")");
    // A point object has zero width and height, so its centre is its own position.
    const double px = o.x + o.width / 2, py = o.y + o.height / 2;
    const Cell& c = grid.cellAt(px, py, o.describe);
    Place p;
    p.x = grid.sceneX(px);
    p.z = grid.sceneZ(py);
    p.floor = c.floor;
    p.y = c.floor + static_cast<float>(o.properties.number("lift", defaultLift));
    return p;
}

float ShapeRadius(const MapGrid& grid, const TiledMap& map, const MapObject& o) {
    // Converts to tiles before scaling: a 64 by 32 pixel shape with 32-pixel tiles and tileSize 16
    // gives max(2, 1) / 2 × 16 = 16.
    const double w = o.width / map.tileWidth, h = o.height / map.tileHeight;
    return static_cast<float>(std::max(w, h) / 2 * grid.tileSize());
}

}  // namespace tv::levels
