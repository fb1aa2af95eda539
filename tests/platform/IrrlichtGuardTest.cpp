// Broken models, maps and pictures through the view: a Problem naming the file, the
// handle counted as for any failed load, and the scene goes on.
#include <irrlicht.h>

#include <fstream>

#include "support/BrokenFiles.h"
#include "support/DemoScene.h"
#include "support/NullView.h"

namespace tv {
namespace {

using testsupport::Breakage;
using testsupport::FileBytes;

// Writes broken files into the test folder and checks the problems they raise. It also finds the
// texture that a loaded map's node ended up with.
class GuardTest : public testsupport::NullViewTest {
protected:
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // any load reads it.
    std::string write(const std::string& name, const FileBytes& bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Checks the numbered problem for the given words. It is false, not out of range, when that
    // problem was never raised.
    bool said(size_t problem, const std::string& words) const {
        return problem < events.problems.size() && events.problems[problem].find(words) != std::string::npos;
    }
    // The first texture of a loaded map's node.
    irr::video::ITexture* mapTexture(int layer) {
        // Keeps the last octree child of the root, which is where a loaded map is drawn. It gives
        // null when no map loaded or the map has no materials.
        irr::scene::ISceneNode* node = nullptr;
        for (irr::scene::ISceneNode* child : view->sceneManager()->getRootSceneNode()->getChildren())
            if (child->getType() == irr::scene::ESNT_OCTREE) node = child;
        return node && node->getMaterialCount() > 0 ? node->getMaterial(0).getTexture(static_cast<irr::u32>(layer)) : nullptr;
    }
};

TEST_F(GuardTest, EveryBrokenModelIsAProblemAndKeepsItsHandle) {
    int handle = 0;
    // Each breakage damages its own copy of the sound model. Handles must go 1, 2, 3 and so on,
    // whether the loads fail or not.
    for (const Breakage& b : testsupport::BrokenModels()) {
        FileBytes file = testsupport::SoundModel();
        b.breakIt(file);
        const std::string name = b.name + ".md2";
        const size_t before = events.problems.size();
        EXPECT_EQ(view->AddActor(2, write(name, file), 0, 0, 0), ++handle) << b.name;
        // The problem raised by this load must say what failed, name the file and carry the
        // breakage's own message.
        EXPECT_TRUE(said(before, "cannot load the model") && said(before, name) && said(before, b.said))
            << b.name << ": " << (before < events.problems.size() ? events.problems[before] : "no problem");
        view->ActorPlayAnimation(handle, 0, 3, true);  // a failed actor takes calls and does nothing
    }
    // The scene goes on: the next sound model loads under the next handle and animates.
    EXPECT_EQ(view->AddActor(2, figure, 0, 0, 0), ++handle);
    // A `dynamic_cast` is used because the actor whose load failed was not an animated node. This
    // checks that the good model is one.
    EXPECT_NE(dynamic_cast<irr::scene::IAnimatedMeshSceneNode*>(view->actorNode(handle)), nullptr);
    view->ActorPlayAnimation(handle, 0, 3, true);
    turn();
    EXPECT_TRUE(view->ActorIsAnimating(handle));
}

TEST_F(GuardTest, EveryBrokenMapIsAProblemAndKeepsItsHandle) {
    int handle = 0;
    // Same as for models: each damaged map still takes the next handle and raises one problem that
    // names it.
    for (const Breakage& b : testsupport::BrokenMaps()) {
        FileBytes file = testsupport::SoundMap();
        b.breakIt(file);
        const std::string name = b.name + ".bsp";
        const size_t before = events.problems.size();
        EXPECT_EQ(view->LoadMap(folder.string() + "/", write(name, file), true, true), ++handle) << b.name;
        EXPECT_TRUE(said(before, "cannot load the map") && said(before, name) && said(before, b.said))
            << b.name << ": " << (before < events.problems.size() ? events.problems[before] : "no problem");
    }
    // Moving the camera and drawing a frame after all the failed maps shows that the scene still
    // runs.
    view->CameraSetPosition(0, 30, 0);
    view->CameraMove(1);
    turn();
}

TEST_F(GuardTest, AHugePictureHeaderIsNeverDecoded) {
    // 60,000 x 60,000 at 24 bits would take about 10 GB.
    FileBytes bmp(54, 0);
    bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40, bmp[26] = 1, bmp[28] = 24;
    // Width and height are both written as 60000, which the problem is expected to quote.
    testsupport::PutI32(bmp, 18, 60000);
    testsupport::PutI32(bmp, 22, 60000);
    const std::string path = write("huge.bmp", bmp);
    // The texture that was refused still takes handle 1.
    EXPECT_EQ(view->LoadTexture(path), 1);
    ASSERT_EQ(events.problems.size(), 1u);
    EXPECT_TRUE(said(0, "cannot load the texture") && said(0, "huge.bmp") && said(0, "60000 x 60000"))
        << events.problems[0];
    view->SetBackgroundPicture(path);
    // The background picture fails on its own account and raises a second problem.
    EXPECT_TRUE(said(1, "cannot load the background picture"));
    // Whoever else asks the driver for it gets a stand-in (the driver's own loader would
    // try to allocate the 10 GB).
    EXPECT_NE(device->getVideoDriver()->getTexture(path.c_str()), nullptr);
}

// The map's folder holds a picture under `Textures/base/Plate.bmp` and a shader script. In that
// script, the metal shader's picture stage names `plate.tga`, with different letter case and
// extension, and the nodraw shader has nothing to draw.
class MapPictureTest : public GuardTest {
protected:
    void SetUp() override {
        GuardTest::SetUp();
        std::filesystem::create_directories(folder / "scripts");
        std::filesystem::create_directories(folder / "Textures" / "base");
        testsupport::WriteBmp((folder / "Textures" / "base" / "Plate.bmp").string(), 4, 4, [](int, int) { return 0x406080u; });
        std::ofstream(folder / "scripts" / "base.shader") << R"(
textures/base/metal
{
    { map $lightmap }
    { map textures/base/plate.tga
      blendFunc filter }
}
textures/common/nodraw { surfaceparm nodraw }
)";
    }
    // Builds the sound map with the given texture name, appends any extra bytes, and loads it as a
    // solid `room.bsp`. This overwrites the file on each call.
    int load(const std::string& texture, const FileBytes& extra = {}) {
        FileBytes map = testsupport::SoundMap(texture);
        map.insert(map.end(), extra.begin(), extra.end());
        return view->LoadMap(folder.string() + "/", write("room.bsp", map), true, true);
    }
};

TEST_F(MapPictureTest, AShaderTextureTakesItsFirstImageStagesPicture) {
    // The `$lightmap` stage comes first in the script, yet the picture expected is `Plate.bmp`,
    // taken from the stage that names an image.
    ASSERT_EQ(load("textures/base/metal"), 1);
    EXPECT_TRUE(events.problems.empty()) << events.problems[0];
    ASSERT_NE(mapTexture(0), nullptr);
    EXPECT_NE(std::string(mapTexture(0)->getName().getPath().c_str()).find("Plate.bmp"), std::string::npos)
        << "found as the script names it, ignoring letter case and extension";
}

TEST_F(MapPictureTest, ToolShadersAreNotDrawnAndMissingPicturesAreReported) {
    // A map whose only texture is the nodraw shader raises one problem, because none of its
    // surfaces is drawn.
    load("textures/common/nodraw");
    ASSERT_EQ(events.problems.size(), 1u);
    EXPECT_TRUE(said(0, "no surfaces to draw")) << events.problems[0];
    // A texture with no picture is counted and named in a second problem, and the map still loads.
    load("textures/gone");
    ASSERT_EQ(events.problems.size(), 2u);
    EXPECT_TRUE(said(1, "room.bsp") && said(1, "1 of its textures have no picture in its folder: \"textures/gone\""))
        << events.problems[1];
    // The map that loaded last, with its untextured floor, still stops a camera falling from 30 at
    // eye height 10.
    view->CameraSetPosition(0, 30, 0);
    for (int i = 0; i < 10; ++i) view->CameraMove(0);
    float x, y, z;
    view->CameraGetPosition(x, y, z);
    EXPECT_NEAR(y, 10, 0.3f) << "an untextured floor still holds the player";
}

TEST_F(MapPictureTest, FacesWithALightMapDrawWithIt) {
    // One grey light map appended, and the floor pointed at it.
    FileBytes lightMap(128 * 128 * 3, 0x80);
    FileBytes map = testsupport::SoundMap("textures/base/metal");
    const auto end = static_cast<std::int32_t>(map.size());
    map.insert(map.end(), lightMap.begin(), lightMap.end());
    // The light-map lump is moved to where the appended bytes begin, and given their length.
    testsupport::PutI32(map, testsupport::LumpOffsetAt(testsupport::kLumpLightMaps), end);
    testsupport::PutI32(map, testsupport::LumpLengthAt(testsupport::kLumpLightMaps), 128 * 128 * 3);
    // The field at byte 28 of the first face record is set to 0, pointing the floor at the one
    // light map.
    testsupport::PutI32(map, testsupport::LumpStart(map, testsupport::kLumpFaces) + 28, 0);
    ASSERT_EQ(view->LoadMap(folder.string() + "/", write("lit.bsp", map), true, true), 1);
    EXPECT_TRUE(events.problems.empty());
    int lit = 0;
    // Counts the map's materials that use `EMT_LIGHTMAP_M4` and have a second texture, which is
    // where the light map goes.
    for (irr::scene::ISceneNode* child : view->sceneManager()->getRootSceneNode()->getChildren())
        if (child->getType() == irr::scene::ESNT_OCTREE)
            for (irr::u32 i = 0; i < child->getMaterialCount(); ++i)
                lit += child->getMaterial(i).MaterialType == irr::video::EMT_LIGHTMAP_M4 && child->getMaterial(i).getTexture(1);
    EXPECT_EQ(lit, 1) << "the floor has its light map, the wall has none";
}

}  // namespace
}  // namespace tv
