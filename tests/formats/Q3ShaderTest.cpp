// What the engine reads of shader scripts: each shader's first image stage.
#include <gtest/gtest.h>

#include "platform/formats/Q3Shader.h"

namespace tv::formats {
namespace {

TEST(Q3Shader, TheFirstStageThatNamesAPictureIsTaken) {
    const auto maps = ShaderFirstStageMaps(R"(
// walls
textures/Base_Wall/Concrete
{
    qer_editorimage textures/base_wall/concrete_ed.tga
    surfaceparm nomarks
    {
        map $lightmap   // light first
        rgbGen identity
    }
    /* then the picture
       { map textures/commented/out.tga } */
    {
        map textures/base_wall/c_met5_2.tga
        blendFunc GL_DST_COLOR GL_ZERO
    }
    {
        map textures/base_wall/later.tga
    }
}
textures/sfx/flame
{
    {
        animMap 10 textures/sfx/flame1.tga textures/sfx/flame2.tga
    }
}
textures/sky/clouds
{
    skyparms - 512 -
    { clampmap "textures/sky/clouds layer.tga" }
}
textures/common/clip
{
    surfaceparm nodraw
}
)");
    // $lightmap and the stage inside the block comment are skipped, the first stage with a picture
    // wins over the later one, and shader names are lower-cased.
    EXPECT_EQ(maps.at("textures/base_wall/concrete"), "textures/base_wall/c_met5_2.tga");
    // An animMap stage gives its first frame.
    EXPECT_EQ(maps.at("textures/sfx/flame"), "textures/sfx/flame1.tga");
    // clampmap counts as an image stage, and a quoted path keeps its space.
    EXPECT_EQ(maps.at("textures/sky/clouds"), "textures/sky/clouds layer.tga");
    EXPECT_EQ(maps.at("textures/common/clip"), "") << "a shader without an image stage is known but has no picture";
}

TEST(Q3Shader, ADamagedScriptKeepsWhatCameBeforeTheDamage) {
    // a/one is complete before the damage. a/two was opened but its stage never closed, so it is
    // known without a picture.
    const auto maps = ShaderFirstStageMaps("a/one { { map a/one.tga } }\na/two { { map");
    EXPECT_EQ(maps.at("a/one"), "a/one.tga");
    EXPECT_EQ(maps.at("a/two"), "");
    // Text that never forms a named shader block yields no entries at all.
    EXPECT_TRUE(ShaderFirstStageMaps("}}}} {{{{ map x /* never closed").empty());
}

}  // namespace
}  // namespace tv::formats
