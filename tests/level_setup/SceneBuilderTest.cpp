/*
 * Checks that BuildScene turns a scene file's records into calls on a fake engine, then reads the
 * engine's stored objects back by handle, starting at 1. The fixture initialises the engine before
 * building, reads meadow.txt from the fixture folder, and passes kModels as the folder put in
 * front of every file name. Each TEST_F checks one group of record kinds against that one built
 * scene. The two plain TESTs build a hand-made scene holding only a sky, and check the SkinFileFor
 * naming rule on its own.
 */
#include <gtest/gtest.h>

#include "level/SceneBuilder.h"
#include "platform/fake/FakeEngine3D.h"
#include "quest/SceneFile.h"

namespace tv {
namespace {

// Each file name in a record comes back with this in front, so "grass.bmp" is expected as
// "/game/3d/grass.bmp" and the map folder as "/game/3d/keep/".
const std::string kModels = "/game/3d/";

// The fixture scene holds one record of every kind, in the order T T F A A TE L B bsp S.
class SceneBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The arguments fill hardware, fullScreen, width, height and bitDepth, in the order the
        // logging engine names them; the engine is set up before BuildScene makes anything in it.
        engine.Initialise(true, false, 0, 0, 32);
        BuildScene(engine, ReadSceneFile(std::string(TV_QUEST_FIXTURES) + "3d/meadow.txt"), kModels);
    }
    FakeEngine3D engine;
};

TEST_F(SceneBuilderTest, TexturesAndFacesUseTheFilesTilesAndFlags) {
    // The test stops here if a second texture is missing, before texture(1) and texture(2) are
    // dereferenced.
    ASSERT_NE(engine.texture(2), nullptr);
    EXPECT_EQ(engine.texture(1)->file, kModels + "grass.bmp");
    EXPECT_FALSE(engine.texture(1)->colourKey.has_value());
    // colourKey is optional: the grass texture has none, while texture 2 carries its key as a
    // plain integer.
    EXPECT_EQ(engine.texture(2)->colourKey, 16711935);

    const auto* face = engine.face(1);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->texture, 1);
    EXPECT_FLOAT_EQ(face->corners[3], 50);
    // The second tiling number runs across, the first down.
    const FaceUV uv = {0, 0, 2, 0, 2, 4};
    // The pairs (0,0), (2,0), (2,4) give u up to 2 and v up to 4, so a face tiled 4 then 2 in the
    // file repeats twice across and four times down.
    EXPECT_EQ(face->uv, uv);
    EXPECT_FALSE(face->flag1);
    EXPECT_TRUE(face->flag2);
    EXPECT_FALSE(face->flag3);
}

TEST_F(SceneBuilderTest, ActorsOfKindTwoAloneAreSkinnedAndAnimated) {
    const auto* tree = engine.actor(1);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->kind, 1);
    EXPECT_EQ(tree->file, kModels + "tree.md2");
    EXPECT_TRUE(tree->visible);
    EXPECT_FLOAT_EQ(tree->rotation.y, 90);
    EXPECT_EQ(tree->texture, 0);  // its texture value is ignored
    EXPECT_EQ(tree->mode, 0);
    EXPECT_FALSE(tree->animation.playing());

    const auto* banner = engine.actor(2);
    // The banner is hidden and ghosted, yet neither lighting flag is turned on.
    EXPECT_TRUE(banner->ghost);
    EXPECT_FALSE(banner->visible);
    EXPECT_FALSE(banner->fullBright || banner->translucent);
    EXPECT_FLOAT_EQ(banner->rotation.x, 15);
    EXPECT_FLOAT_EQ(banner->rotation.y, 30);
    // Unlike the tree, the banner gets mode 1 and keeps texture 2.
    EXPECT_EQ(banner->mode, 1);
    EXPECT_EQ(banner->texture, 2);
    EXPECT_TRUE(banner->animation.looping());
    EXPECT_EQ(banner->animation.first(), 3);
    EXPECT_EQ(banner->animation.last(), 8);  // frame end less one

    const auto* rock = engine.actor(3);
    EXPECT_EQ(rock->kind, 3);
    // A kind-3 actor keeps its scale, texture handle and both tiling values.
    EXPECT_FLOAT_EQ(rock->scale, 2.5f);
    EXPECT_FLOAT_EQ(rock->position.z, 7);
    EXPECT_EQ(rock->texture, 1);
    EXPECT_FLOAT_EQ(rock->tileU, 3);
    EXPECT_FLOAT_EQ(rock->tileV, 4);
}

TEST_F(SceneBuilderTest, LightsSpritesMapAndSkyTakeTheirValuesInTheEnginesOrder) {
    const auto* light = engine.light(1);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->kind, 1);
    EXPECT_FLOAT_EQ(light->position.x, 5);
    EXPECT_FLOAT_EQ(light->position.z, 7);
    // A light's values reach the engine in the engine's order, not the file's.
    EXPECT_FLOAT_EQ(light->range, 100);
    EXPECT_FLOAT_EQ(light->colour.r, 1);
    EXPECT_FLOAT_EQ(light->colour.g, .25f);  // the fourth value
    EXPECT_FLOAT_EQ(light->colour.b, .5f);   // the third value

    const auto* sprite = engine.sprite(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, 2);
    EXPECT_FLOAT_EQ(sprite->width, 16);
    EXPECT_FLOAT_EQ(sprite->height, 8);
    EXPECT_FLOAT_EQ(sprite->position.y, 2);
    EXPECT_TRUE(sprite->alpha);

    ASSERT_NE(engine.map(1), nullptr);
    // The map keeps both its folder and the bsp file inside it, each under kModels.
    EXPECT_EQ(engine.map(1)->folder, kModels + "keep/");
    EXPECT_EQ(engine.map(1)->file, kModels + "keep/keep.bsp");

    // One sky record sets the background picture, view range, field of view and background colour.
    EXPECT_EQ(engine.backgroundPicture(), kModels + "sky.bmp");
    EXPECT_FLOAT_EQ(engine.viewRange(), 800);
    EXPECT_FLOAT_EQ(engine.fieldOfView(), 90);
    EXPECT_FLOAT_EQ(engine.backgroundColour().g, .2f);
}

TEST(SceneBuilder, SkyWithoutPictureStillSetsRangeAndColour) {
    FakeEngine3D engine;
    engine.Initialise(true, false, 0, 0, 32);
    SceneData scene;
    // The fields are picture, then three colour values, then range: .5 becomes the red background
    // and 300 the view range.
    scene.records.emplace_back(SceneSky{"", .5f, 0, 0, 300});
    BuildScene(engine, scene, kModels);
    // An empty picture name stays empty, with no kModels in front.
    EXPECT_EQ(engine.backgroundPicture(), "");
    EXPECT_FLOAT_EQ(engine.viewRange(), 300);
    EXPECT_FLOAT_EQ(engine.backgroundColour().r, .5f);
}

TEST(SceneBuilder, SkinIsTheModelNameWithBmp) {
    EXPECT_EQ(SkinFileFor("wolf.md2"), "wolf.bmp");
    // A name no longer than its extension, as "md2", leaves only ".bmp".
    EXPECT_EQ(SkinFileFor("md2"), ".bmp");
}

}  // namespace
}  // namespace tv
