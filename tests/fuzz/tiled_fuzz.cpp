// A map of the Tiled editor compiled as the level compiler does (templates and tilesets
// from the shipped maps' folder), and the level and scene it writes read by the game.
#include "FuzzScratch.h"
#include "LevelCompiler.h"
#include "LevelFileWriter.h"
#include "common/DataError.h"
#include "common/SeqReader.h"
#include "common/SeqWriter.h"
#include "quest/LevelFile.h"
#include "quest/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<tv::levels::CompiledLevel> levels;
    try {
        const tv::levels::TiledMap map = tv::levels::ParseTiledMap(FUZZ_MAP_FOLDER "fuzz.tmj", tv::fuzz::Text(data, size));
        levels.push_back(tv::levels::CompileMap(map));
        tv::levels::ResolveEntries(levels);
    } catch (const tv::levels::MapError&) {
        return 0;
    }
    // What the compiler writes, the game reads.
    tv::SeqWriter level, scene;
    tv::levels::WriteLevel(levels[0].level, level);
    tv::levels::WriteScene(levels[0].scene, scene);
    tv::SeqReader levelIn("fuzz.lvl", level.text()), sceneIn("fuzz.txt", scene.text());
    tv::ReadLevel(levelIn, tv::EnemyReading::Keep);
    tv::ReadScene(sceneIn);
    return 0;
}
