// thornvale-model-sheet: renders models with the engine's own MD2 loader and OpenGL driver into
// one PNG contact sheet, one row per model, one column per animation frame, to look at them.
// Usage: thornvale-model-sheet <3d folder> <out.png> <model> [model...]  (run under Xvfb)
#include <irrlicht.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace irr;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <3d folder> <out.png> <model.md2>...\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1], out = argv[2];
    std::vector<std::string> models(argv + 3, argv + argc);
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
        scene::IAnimatedMesh* mesh = smgr->getMesh((folder + "/" + m).c_str());
        if (!mesh) { std::fprintf(stderr, "cannot load %s\n", m.c_str()); return 1; }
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
