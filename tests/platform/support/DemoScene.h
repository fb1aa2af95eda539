#pragma once
#include <string>

#include "platform/Engine3D.h"

namespace tv::testsupport {

// Writes a 24-bit BMP of width x height whose pixel (x, y) is colour(x, y) as 0xRRGGBB.
template <class ColourAt>
bool WriteBmp(const std::string& path, int width, int height, ColourAt colour);

// The files a demo scene needs, written into `folder`: a figure model, a wall, a floor,
// a skin and a glow texture.
struct DemoFiles {
    std::string figure, wall, floor, skin, glow;
};
DemoFiles WriteDemoFiles(const std::string& folder);

struct DemoSceneSize {
    int faces = 2000;
    int actors = 20;
    int lights = 8;
    int sprites = 10;
    int sparks = 300;
    bool fog = true;
};

// A walled hall of textured faces with pillars, animated figures running in a ring in front
// of the camera, coloured lights, glowing sprites, fog and a burst of sparks: what a busy
// level asks of the view. The camera stands at the hall's centre looking along +x.
void BuildDemoScene(Engine3D& engine, const DemoFiles& files, const DemoSceneSize& size);

}  // namespace tv::testsupport

#include "support/DemoSceneBmp.inl"
