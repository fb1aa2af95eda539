#pragma once
#include <string>

#include "MapGrid.h"

namespace tv::levels {

// Where a map object stands in the scene: the centre of its shape, on the floor of the
// cell under it, raised by its "lift" property (or the default given).
struct Place {
    float x = 0, y = 0, z = 0;
    float floor = 0;
};

Place PlaceOf(const MapGrid& grid, const MapObject& object, const std::string& mapLabel, float defaultLift);

// The radius an object's shape covers, in scene units: half its larger side.
float ShapeRadius(const MapGrid& grid, const TiledMap& map, const MapObject& object);

}  // namespace tv::levels
