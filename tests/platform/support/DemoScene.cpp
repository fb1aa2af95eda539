/*
 * Writes the demo's figure model and BMP textures into a folder, then builds a scene from them
 * through Engine3D calls. WriteDemoFiles must run first, because BuildDemoScene loads its figure
 * and textures by the paths it returns. The build loads textures, applies render settings, then
 * adds floor, wall and pillar faces up to the requested face count. After the faces come actors,
 * lights, sprites, fog, camera and sparks. Pillar spots come from a generator with a fixed seed,
 * so each build of a given size gives the same scene.
 */
#include "support/DemoScene.h"

#include <cmath>
#include <random>

#include "support/Md2Writer.h"

namespace tv::testsupport {

DemoFiles WriteDemoFiles(const std::string& folder) {
    DemoFiles f{folder + "/figure.md2", folder + "/wall.bmp", folder + "/floor.bmp", folder + "/skin.bmp",
                folder + "/glow.bmp"};
    WriteMd2(f.figure, MakeFigure());
    WriteBmp(f.wall, 64, 64, [](int x, int y) {
        // Mortar runs every 16 rows, and vertical joints every 32 pixels shift by 16 on alternate
        // courses: for y in 16..31, x = 16 and 48 are mortar.
        const bool mortar = y % 16 == 0 || (x + (y / 16 % 2) * 16) % 32 == 0;
        return mortar ? 0xC8C0B0u : 0x9A3A28u;
    });
    WriteBmp(f.floor, 64, 64, [](int x, int y) { return ((x / 16 + y / 16) % 2) ? 0x507050u : 0x8A8A7Au; });
    WriteBmp(f.skin, 64, 64, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0x2050D0u : 0xE0C040u; });
    WriteBmp(f.glow, 32, 32, [](int x, int y) {
        // d is the distance from the centre (15.5, 15.5) in units of 16 pixels, so brightness
        // falls from near 255 to 0 at radius 16, and the corners stay black.
        const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.0f;
        const auto v = static_cast<std::uint32_t>(255.0f * std::fmax(0.0f, 1.0f - d));
        // Red gets v, green three quarters of it and blue a quarter: v = 200 gives 0xC89632.
        return (v << 16) | ((v * 3 / 4) << 8) | (v / 4);
    });
    return f;
}

namespace {

constexpr float kTile = 8;

// Asks the engine for texture coordinates of corners 1 to 3, each with both other arguments 1,
// then passes all six to AddFace.
void face(Engine3D& e, const FaceCorners& c, int texture) {
    float u1, v1, u2, v2, u3, v3;
    e.FaceTexCoord(1, 1, 1, u1, v1);
    e.FaceTexCoord(2, 1, 1, u2, v2);
    e.FaceTexCoord(3, 1, 1, u3, v3);
    const int f = e.AddFace(c, 0, 0, {u1, v1, u2, v2, u3, v3}, texture);
    e.FaceSetFlag1(f, false);
    e.FaceSetFlag2(f, false);
    e.FaceSetFlag3(f, false);
}

}  // namespace

void BuildDemoScene(Engine3D& e, const DemoFiles& files, const DemoSceneSize& size) {
    const int wall = e.LoadTexture(files.wall), floor = e.LoadTexture(files.floor);
    const int skin = e.LoadTexture(files.skin), glow = e.LoadTexture(files.glow);
    // The render settings every scene set-up of the game makes.
    e.SetShading(1);
    e.SetMultitexturing(true);
    e.SetFilterB(3);
    e.SetFilterA(3);
    e.ApplyBackculling1(true);
    e.ApplyBackculling2(true);
    e.ApplyHiddenOption1(true);
    e.ApplyHiddenOption2(true);
    e.SetSceneMode(1);
    e.SetViewRange(1000, 70);
    e.SetBackgroundColour(0.25f, 0.3f, 0.4f, 0);

    // Floor tiles first (up to 32 x 32), then wall tiles around the edge, then pillars.
    int made = 0;
    // side is the square root of half the face count plus one, capped at 32. 2000 faces give 31 +
    // 1 = 32, so 1024 floor tiles and 32 rows of four wall tiles make 1152 faces, leaving 848 for
    // 212 pillars.
    const int side = std::min(32, static_cast<int>(std::sqrt(static_cast<float>(size.faces) * 0.5f)) + 1);
    // With side 32, half is 128, so the hall spans -128..128 on x and z.
    const float half = side * kTile / 2;
    for (int i = 0; i < side && made < size.faces; ++i)
        for (int j = 0; j < side && made < size.faces; ++j, ++made) {
            const float x0 = -half + i * kTile, z0 = -half + j * kTile, x1 = x0 + kTile, z1 = z0 + kTile;
            face(e, {x0, 0, z1, x1, 0, z1, x1, 0, z0, x0, 0, z0}, floor);
        }
    // A row is added only when all four faces fit, so the walls never overshoot the face count.
    for (int i = 0; i < side && made + 4 <= size.faces; ++i, made += 4) {
        const float a = -half + i * kTile, b = a + kTile, h = 2 * kTile;
        face(e, {half, h, b, half, h, a, half, 0, a, half, 0, b}, wall);      // +x wall, facing in
        face(e, {-half, h, a, -half, h, b, -half, 0, b, -half, 0, a}, wall);  // -x wall
        face(e, {a, h, half, b, h, half, b, 0, half, a, 0, half}, wall);      // +z wall
        face(e, {b, h, -half, a, h, -half, a, 0, -half, b, 0, -half}, wall);  // -z wall
    }
    std::minstd_rand rng(7);
    // Pillar centres stay 6 units inside the walls, in -122..122 when half is 128.
    std::uniform_real_distribution<float> spot(-half + 6, half - 6);
    while (made < size.faces) {
        const float x = spot(rng), z = spot(rng), r = 1.5f, h = 14;
        if (std::fabs(z) < 12 && x > 0) continue;  // keep the view to the figures clear
        const FaceCorners sides[4] = {
            {x - r, h, z - r, x + r, h, z - r, x + r, 0, z - r, x - r, 0, z - r},
            {x + r, h, z - r, x + r, h, z + r, x + r, 0, z + r, x + r, 0, z - r},
            {x + r, h, z + r, x - r, h, z + r, x - r, 0, z + r, x + r, 0, z + r},
            {x - r, h, z + r, x - r, h, z - r, x - r, 0, z - r, x - r, 0, z + r},
        };
        // The last pillar gets fewer than four sides when the face count runs out partway.
        for (int k = 0; k < 4 && made < size.faces; ++k, ++made) face(e, sides[k], wall);
    }

    for (int i = 0; i < size.actors; ++i) {
        // Actors spread over an arc of 1.6 radians centred on +x, from -0.8 upward. std::max keeps
        // a zero count from dividing by zero, and distances cycle through 30, 42 and 54.
        const float angle = (static_cast<float>(i) / static_cast<float>(std::max(1, size.actors)) - 0.5f) * 1.6f;
        const float dist = 30 + 12 * static_cast<float>(i % 3);
        const int a = e.AddActor(2, files.figure, dist * std::cos(angle), 6, dist * std::sin(angle));
        e.ActorPrepareAnimation(a);
        e.ActorSetMode(a, 1);
        e.ActorSetTexture(a, skin);
        e.ActorSetRenderFlags(a, false, false);
        e.ActorSetRotation(a, 0, static_cast<float>(i * 37 % 360), 0);
        e.ActorPlayAnimation(a, 19, 38, true);
    }
    const float colours[4][3] = {{1, 0.85f, 0.6f}, {0.6f, 0.7f, 1}, {1, 0.5f, 0.4f}, {0.6f, 1, 0.6f}};
    for (int i = 0; i < size.lights; ++i) {
        // Lights sit evenly on a circle of radius 40 centred at x = 20, with colours repeating
        // every four lights.
        const float angle = static_cast<float>(i) * 6.2832f / static_cast<float>(std::max(1, size.lights));
        const float* c = colours[i % 4];
        e.AddLight(1, 40 * std::cos(angle) + 20, 16, 40 * std::sin(angle), 90, c[0], c[1], c[2], true);
    }
    for (int i = 0; i < size.sprites; ++i) {
        const float angle = (static_cast<float>(i) / static_cast<float>(std::max(1, size.sprites)) - 0.5f) * 1.8f;
        e.AddSprite(glow, 60 * std::cos(angle), 14, 60 * std::sin(angle), 5, 5, true);
    }
    if (size.fog) e.SetFog(true, 0.004f, 0.35f, 0.35f, 0.4f);
    e.CameraSetPosition(-10, 10, 0);
    e.CameraSetRotation(0, 0);
    if (size.sparks > 0) e.AddSparks(20, 8, 0, size.sparks, 6, 1, 0.7f, 0.2f, 15);
}

}  // namespace tv::testsupport
