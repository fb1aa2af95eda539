// Quake 3 maps through LoadMap, on the null driver.
#include <irrlicht.h>

#include "support/DemoScene.h"
#include "support/NullView.h"
#include "support/Q3MapWriter.h"

namespace tv {
namespace {

using testsupport::MapQuad;
using testsupport::NullViewTest;

// Each test gets a `maps` folder holding `room.bsp`, with a floor and a wall at x = 20 like the
// collision tests, and an 8 x 8 grey `stone.bmp` under `textures` for the map's texture name.
class MapTest : public NullViewTest {
protected:
    void SetUp() override {
        NullViewTest::SetUp();
        // A floor and a wall across x = 20 facing the start, textured "textures/stone", whose
        // picture lies in the map's folder as the map names it.
        const auto maps = folder / "maps";
        std::filesystem::create_directories(maps / "textures");
        testsupport::WriteBmp((maps / "textures" / "stone.bmp").string(), 8, 8, [](int, int) { return 0x808080u; });
        const std::vector<MapQuad> quads = {
            {{{{-50, 0, 50}, {50, 0, 50}, {50, 0, -50}, {-50, 0, -50}}}},
            {{{{20, 20, 50}, {20, 20, -50}, {20, 0, -50}, {20, 0, 50}}}},
        };
        // If the map cannot be written, the fixture fails here, before any test loads it.
        ASSERT_TRUE(testsupport::WriteQ3Map((maps / "room.bsp").string(), "textures/stone", quads));
        mapFolder = maps.string() + "/";
        mapFile = (maps / "room.bsp").string();
    }
    // Moves the camera a unit per step along its current heading and returns the final x.
    float walk(int steps) {
        for (int i = 0; i < steps; ++i) view->CameraMove(1);
        float x, y, z;
        view->CameraGetPosition(x, y, z);
        return x;
    }
    std::string mapFolder, mapFile;
};

TEST_F(MapTest, ASolidMapIsWalkedOnAndStopsThePlayer) {
    const irr::io::path before = device->getFileSystem()->getWorkingDirectory();
    EXPECT_EQ(view->LoadMap(mapFolder, mapFile, true, true), 1);
    EXPECT_TRUE(events.problems.empty());
    // `LoadMap` may change the working folder while it loads, but it must put it back.
    EXPECT_EQ(device->getFileSystem()->getWorkingDirectory(), before) << "the folder change is undone";
    view->CameraSetPosition(0, 30, 0);
    // Falling from 30 and walking forty steps, the camera stops at 17, three short of the wall.
    EXPECT_NEAR(walk(40), 17, 0.3f);
    EXPECT_GT(events.collisions, 0);
    float x, y, z;
    view->CameraGetPosition(x, y, z);
    EXPECT_NEAR(y, 10, 0.3f) << "standing on the map's floor";
    turn();  // and it draws
}

TEST_F(MapTest, AMapLoadedAsNotSolidStopsNothing) {
    view->LoadMap(mapFolder, mapFile, false, true);
    view->CameraSetPosition(0, 10, 0);
    // A map that is not solid lets the camera fall through the floor and walk through the wall, so
    // after forty steps it is at 40.
    EXPECT_NEAR(walk(40), 40, 0.01f);
    EXPECT_EQ(events.collisions, 0);
    EXPECT_TRUE(view->LineIsClear(0, 10, 0, 30, 10, 0));
}

TEST_F(MapTest, ALineIsClearUntilASolidMapsWallCrossesIt) {
    EXPECT_TRUE(view->LineIsClear(0, 10, 0, 30, 10, 0)) << "nothing loaded yet";
    view->LoadMap(mapFolder, mapFile, true, true);
    EXPECT_TRUE(view->LineIsClear(0, 10, 0, 15, 10, 5));
    // A line from 0 to 30 at height 10 crosses the wall at x = 20, so it is not clear.
    EXPECT_FALSE(view->LineIsClear(0, 10, 0, 30, 10, 0)) << "through the wall at x = 20";
    // A line that starts behind the wall and ends in front of it is blocked too.
    EXPECT_FALSE(view->LineIsClear(30, 10, 0, 0, 10, 0)) << "from its back";
    // At height 25 the line passes above the wall, which is 20 tall.
    EXPECT_TRUE(view->LineIsClear(0, 25, 0, 30, 25, 0)) << "over its top";
}

TEST_F(MapTest, MapsAreNumberedAndBrokenOnesReported) {
    EXPECT_EQ(view->LoadMap(mapFolder, mapFile, true, true), 1);
    testsupport::WriteBmp((folder / "notamap.bsp").string(), 2, 2, [](int, int) { return 0u; });
    // A file that is not a map still takes handle 2, and it raises the one problem.
    EXPECT_EQ(view->LoadMap(folder.string(), (folder / "notamap.bsp").string(), true, true), 2);
    EXPECT_EQ(events.problems.size(), 1u);
    EXPECT_EQ(view->LoadMap(mapFolder, mapFile, true, true), 3);
}

}  // namespace
}  // namespace tv
