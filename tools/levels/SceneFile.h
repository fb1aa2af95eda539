#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tv {
class SeqWriter;
}

namespace tv::levels {

// What a scene file holds, record by record, in the order the file lists them: every
// texture first (so handles exist before anything names them), then props, lights,
// sprites, faces and the sky.
struct TextureRecord {  // "T"
    std::string file;
    bool keyed = false;
    std::int32_t colour = 0;  // Windows colour value of the key
};

// One prop: an "A" record, or a "TE" record when it is scaled.
struct PropRecord {
    bool scaled = false;  // "TE"
    std::string model;
    bool visible = true;
    int kind = 2;
    bool ghost = false;
    float x = 0, y = 0, z = 0;
    float rx = 0, ry = 0;
    int texture = 0;
    bool animated = false;
    int firstFrame = 0, frameEnd = 0;
    float scale = 1;  // "TE": w
};

struct LightRecord {  // "L"
    float range = 0, red = 0, green = 0, blue = 0;
    float x = 0, y = 0, z = 0;
};

struct SpriteRecord {  // "B"
    int texture = 0;
    bool glow = false;
    float height = 0, width = 0;
    float x = 0, y = 0, z = 0;
};

struct FaceRecord {  // "F"
    bool twoSided = false, passable = false, fullBright = false;
    float tileDown = 1, tileAcross = 1;  // the file's tileA and tileB
    int texture = 0;
    std::array<float, 12> corners{};      // x, y, z of corners 1 to 4, clockwise seen from the front
};

struct SkyRecord {  // "S"
    std::string picture;
    float red = 0, green = 0, blue = 0;
    float distance = 600;
};

struct SceneFile {
    std::vector<TextureRecord> textures;
    std::vector<PropRecord> props;
    std::vector<LightRecord> lights;
    std::vector<SpriteRecord> sprites;
    std::vector<FaceRecord> faces;
    SkyRecord sky;

    // The handle of a texture, adding its "T" record on first use.
    int texture(const std::string& file, bool keyed = false, std::int32_t colour = 0);
};

void WriteScene(const SceneFile& scene, SeqWriter& out);

}  // namespace tv::levels
