#pragma once
#include <string>

namespace tv::check {

// How many of each kind of engine handle a level's scene file makes ("A" and "TE" records
// are actors, "L" lights, "B" sprites, "T" textures), counted from 1 in file order.
struct SceneCounts {
    int actors = 0;
    int lights = 0;
    int sprites = 0;
    int textures = 0;
};

// The level that is loaded while a cutscene or dialog runs: what their actor, light,
// sprite, texture and enemy numbers may name. Each enemy adds an actor and its skin after
// the scene's own.
struct LevelScope {
    std::string node;
    SceneCounts scene;
    int enemies = 0;
};

}  // namespace tv::check
