// Writes the fuzzers' seed corpus: our figure models and small test maps.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/Md2Writer.h"
#include "support/Q3MapWriter.h"

namespace {

// Writes the bytes unchanged in binary mode.
void Save(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly two folders, models then maps; anything else prints the usage and exits with 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <md2 corpus> <bsp corpus>\n", argv[0]);
        return 2;
    }
    using namespace tv::testsupport;
    const std::string models = argv[1], maps = argv[2];
    // Three generated figures built with different arguments, so the corpus starts from more than
    // one model layout.
    Save(models + "/figure1.md2", Md2Bytes(MakeFigure(1)));
    Save(models + "/figure4.md2", Md2Bytes(MakeFigure(4, 6, 2)));
    Save(models + "/figure20.md2", Md2Bytes(MakeFigure(20)));
    // A floor quad 100 units square at height 0, and a wall 20 high standing at x = 20.
    const MapQuad floor{{{{-50, 0, 50}, {50, 0, 50}, {50, 0, -50}, {-50, 0, -50}}}};
    const MapQuad wall{{{{20, 20, 50}, {20, 20, -50}, {20, 0, -50}, {20, 0, 50}}}};
    // room.bsp uses textures/stone, which has a picture in the fuzz view's folder. shader.bsp uses
    // textures/metal, which reaches its picture through walls.shader. missing.bsp names a texture
    // with no picture and repeats the floor quad.
    Save(maps + "/room.bsp", Q3MapBytes("textures/stone", {floor, wall}));
    Save(maps + "/shader.bsp", Q3MapBytes("textures/metal", {floor}));
    Save(maps + "/missing.bsp", Q3MapBytes("textures/none", {floor, wall, floor}));
    return 0;
}
