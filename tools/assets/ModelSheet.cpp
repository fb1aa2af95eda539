// thornvale-model-sheet: renders models with the engine's own MD2 loader and OpenGL driver into
// one PNG contact sheet, one row per model, one column per animation frame, to look at them.
// Usage: thornvale-model-sheet [--scene] <3d folder> <out.png> <model> [model...]  (run under Xvfb)
// --scene instead draws the models standing in a row on grass, 15 to 40 units away, in a view of
// the game screen's size (379 x 287) with its fog: how the player sees them.
#include <irrlicht.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/irrlicht/GuardedLoader.h"

using namespace irr;

namespace {

// Through the engine's guarded loader, like the game: a broken model is reported, never loaded.
scene::IAnimatedMesh* loadModel(scene::ISceneManager* smgr, const std::string& folder, const std::string& model) {
    const tv::ModelLoad load = tv::LoadModelGuarded(smgr, folder + "/" + model);
    if (!load.mesh) std::fprintf(stderr, "%s: %s\n", model.c_str(), load.problem.c_str());
    return load.mesh;
}

int renderScene(const std::string& folder, const std::string& out, const std::vector<std::string>& models) {
    SIrrlichtCreationParameters p;
    p.DriverType = video::EDT_OPENGL;
    p.WindowSize = core::dimension2du(379, 287);
    p.Doublebuffer = false;
    p.LoggingLevel = ELL_ERROR;
    IrrlichtDevice* device = createDeviceEx(p);
    if (!device) return 1;
    video::IVideoDriver* driver = device->getVideoDriver();
    scene::ISceneManager* smgr = device->getSceneManager();
    smgr->setAmbientLight(video::SColorf(0.45f, 0.45f, 0.45f));
    smgr->addLightSceneNode(nullptr, core::vector3df(-40, 60, -20), video::SColorf(1, 0.9f, 0.75f), 300);
    driver->setFog(video::SColor(255, 40, 42, 55), video::EFT_FOG_LINEAR, 30, 110, 0.01f, true, false);
    // Ground: a grass plane 5 units below the figures' origins.
    scene::IMesh* plane = smgr->getGeometryCreator()->createPlaneMesh(core::dimension2df(20, 20), core::dimension2du(12, 12), nullptr,
                                                                      core::dimension2df(12, 12));
    scene::IMeshSceneNode* ground = smgr->addMeshSceneNode(plane, nullptr, -1, core::vector3df(0, -5, 60));
    plane->drop();
    ground->setMaterialTexture(0, driver->getTexture((folder + "/grass.bmp").c_str()));
    ground->setMaterialFlag(video::EMF_FOG_ENABLE, true);
    for (size_t i = 0; i < models.size(); ++i) {
        scene::IAnimatedMesh* mesh = loadModel(smgr, folder, models[i]);
        if (!mesh) return 1;
        scene::IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(mesh);
        node->setMaterialTexture(0, driver->getTexture((folder + "/" + models[i].substr(0, models[i].size() - 4) + ".bmp").c_str()));
        node->setMaterialFlag(video::EMF_FOG_ENABLE, true);
        node->setAnimationSpeed(0);
        node->setFrameLoop(0, 0);
        // A row that recedes: the nearest at 15 units, the farthest at about 40.
        f32 z = 15.f + 25.f * f32(i) / f32(models.size() > 1 ? models.size() - 1 : 1);
        f32 x = (f32(i) - f32(models.size() - 1) / 2.f) * 6.5f;
        node->setPosition(core::vector3df(x, 0, z));
        node->setRotation(core::vector3df(0, 90, 0)); // face the camera
    }
    scene::ICameraSceneNode* cam = smgr->addCameraSceneNode(nullptr, core::vector3df(0, 3, 0), core::vector3df(0, 1, 30));
    cam->setAspectRatio(379.f / 287.f);
    for (int pass = 0; pass < 3 && device->run(); ++pass) {
        driver->beginScene(true, true, video::SColor(255, 40, 42, 55));
        smgr->drawAll();
        driver->endScene();
    }
    video::IImage* shot = driver->createScreenShot();
    bool ok = shot && driver->writeImageToFile(shot, out.c_str());
    if (shot) shot->drop();
    device->drop();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    bool sceneMode = argc > 1 && std::string(argv[1]) == "--scene";
    if (sceneMode) { ++argv; --argc; }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s [--scene] <3d folder> <out.png> <model.md2>...\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1], out = argv[2];
    std::vector<std::string> models(argv + 3, argv + argc);
    if (sceneMode) return renderScene(folder, out, models);
    // Frames: idle, run (two), melee wind-up and strike, pain, death (two), spell; the last column
    // shows the idle figure at the distance the game view usually sees it.
    const std::vector<int> frames = {0, 22, 28, 42, 45, 51, 60, 67, 74, 0};
    const int cell = 150, cols = int(frames.size()), rows = int(models.size());
    SIrrlichtCreationParameters p;
    p.DriverType = video::EDT_OPENGL;
    p.WindowSize = core::dimension2du(u32(cols * cell), u32(rows * cell));
    p.Doublebuffer = false;
    p.LoggingLevel = ELL_ERROR;
    IrrlichtDevice* device = createDeviceEx(p);
    if (!device) return 1;
    video::IVideoDriver* driver = device->getVideoDriver();
    scene::ISceneManager* smgr = device->getSceneManager();
    smgr->setAmbientLight(video::SColorf(0.35f, 0.35f, 0.35f));
    smgr->addLightSceneNode(nullptr, core::vector3df(60, 80, 40), video::SColorf(1, 0.95f, 0.85f), 400);
    std::vector<scene::IAnimatedMeshSceneNode*> nodes;
    for (const auto& m : models) {
        scene::IAnimatedMesh* mesh = loadModel(smgr, folder, m);
        if (!mesh) return 1;
        scene::IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(mesh);
        std::string skin = folder + "/" + m.substr(0, m.size() - 4) + ".bmp";
        if (skin.size() > 9 && skin.substr(skin.size() - 5) == "a.bmp" && m.size() == 8) skin = folder + "/" + m.substr(0, 3) + ".bmp";
        node->setMaterialTexture(0, driver->getTexture(skin.c_str()));
        node->setMaterialFlag(video::EMF_LIGHTING, true);
        node->setMaterialFlag(video::EMF_BACK_FACE_CULLING, true);
        node->setAnimationSpeed(0);
        node->setFrameLoop(0, s32(mesh->getFrameCount()) - 1);
        node->setVisible(false);
        nodes.push_back(node);
    }
    scene::ICameraSceneNode* cam = smgr->addCameraSceneNode();
    cam->setAspectRatio(1.f);
    for (int pass = 0; pass < 3 && device->run(); ++pass) {
        driver->beginScene(true, true, video::SColor(255, 70, 72, 80));
        for (int r = 0; r < rows; ++r) {
            scene::IAnimatedMeshSceneNode* node = nodes[size_t(r)];
            node->setVisible(true);
            s32 last = s32(node->getMesh()->getFrameCount()) - 1;
            core::aabbox3df box = node->getMesh()->getMesh(0)->getBoundingBox();
            f32 size = box.getExtent().getLength();
            core::vector3df centre = box.getCenter();
            for (int c = 0; c < cols; ++c) {
                s32 frame = frames[size_t(c)] * 4;
                if (frame > last) frame = 0;
                node->setCurrentFrame(f32(frame));
                node->OnAnimate(device->getTimer()->getTime());
                f32 dist = c == cols - 1 ? 45.f : size * 0.8f;
                cam->setPosition(centre + core::vector3df(0.75f, 0.35f, -0.6f) * dist);
                cam->setTarget(centre);
                driver->setViewPort(core::rect<s32>(c * cell, r * cell, (c + 1) * cell, (r + 1) * cell));
                smgr->drawAll();
            }
            node->setVisible(false);
        }
        driver->setViewPort(core::rect<s32>(0, 0, cols * cell, rows * cell));
        driver->endScene();
    }
    video::IImage* shot = driver->createScreenShot();
    bool ok = shot && driver->writeImageToFile(shot, out.c_str());
    if (shot) shot->drop();
    device->drop();
    return ok ? 0 : 1;
}
