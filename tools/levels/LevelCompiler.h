#pragma once
#include <map>
#include <string>
#include <vector>

#include "SceneFile.h"
#include "TiledMap.h"
#include "quest/LevelData.h"

namespace tv::levels {

// A named place where a trigger of this or another level puts the player.
struct Entry {
    float x = 0, y = 0, z = 0, heading = 0;
};

// A trigger that names an entry rather than a position: resolved once every map of the
// quest is compiled.
struct EntryReference {
    bool action = false;  // else a location trigger
    size_t index = 0;     // in its list
    std::string entry;
    std::string owner;    // for messages
};

struct CompiledLevel {
    std::string mapLabel;  // the map's file name, for messages
    std::string node;      // the level file, "village.lvl"
    LevelData level;
    SceneFile scene;
    std::map<std::string, Entry> entries;
    std::vector<EntryReference> entryReferences;
};

// Everything a map says: its geometry, props, lights, sprites and sky for the scene file;
// its header, states, enemies and triggers for the level file. Throws MapError.
CompiledLevel CompileMap(const TiledMap& map);

// Fills in the target positions of triggers that name an entry, from the levels given.
void ResolveEntries(std::vector<CompiledLevel>& levels);

}  // namespace tv::levels
