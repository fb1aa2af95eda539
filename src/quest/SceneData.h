#pragma once
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "common/SeqTypes.h"

namespace tv {

// The records of a scene file, in the order the file gives them: the engine numbers the
// handles they make in that order, and scenes name textures by those numbers.

struct SceneTexture {  // "T"
    std::string file;
    bool keyed = false;
    Long colour = 0;  // Windows colour value cut out when keyed
};

struct SceneActor {  // "A"
    std::string model;
    bool visible = false;
    Integer kind = 0;  // 2 animated
    bool ghost = false;
    Single x = 0, y = 0, z = 0;
    Single rx = 0, ry = 0;
    Integer texture = 0;  // used by kind 2 only
    bool animated = false;
    Integer firstFrame = 0, frameEnd = 0;  // plays firstFrame to frameEnd - 1
};

struct SceneMesh {  // "TE": a still mesh, textured and tiled
    std::string model;
    Integer texture = 0;
    Integer tileA = 0, tileB = 0;
    Single x = 0, y = 0, z = 0, w = 0;
};

struct SceneLight {  // "L"
    std::array<Single, 7> a{};  // a1 to a7 as the file gives them
};

struct SceneSprite {  // "B"
    Integer texture = 0;
    bool flag = false;
    Single s1 = 0, s2 = 0;
    Single x = 0, y = 0, z = 0;
};

struct SceneFace {  // "F"
    bool flag1 = false, flag2 = false, flag3 = false;
    Single tileA = 0, tileB = 0;
    Integer texture = 0;
    std::array<Single, 12> corners{};
};

struct SceneMap {  // "bsp"
    std::string folder, file;
};

struct SceneSky {  // "S"
    std::string picture;  // "" none
    Single c1 = 0, c2 = 0, c3 = 0;
    Single distance = 0;
};

using SceneRecord =
    std::variant<SceneTexture, SceneActor, SceneMesh, SceneLight, SceneSprite, SceneFace, SceneMap, SceneSky>;

struct SceneData {
    std::vector<SceneRecord> records;
};

}  // namespace tv
