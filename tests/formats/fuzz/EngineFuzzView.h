#pragma once
// What both fuzz drivers share: an engine view on Irrlicht's null driver and a scratch
// folder in which each input becomes the file the view loads.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <irrlicht.h>

#include "platform/irrlicht/IrrlichtEngine3D.h"
#include "support/DemoScene.h"

namespace tv::fuzz {

struct SilentEvents : Engine3DEvents {};

class EngineFuzzView {
public:
    EngineFuzzView() {
        irr::SIrrlichtCreationParameters p;
        p.DriverType = irr::video::EDT_NULL;
        p.WindowSize = irr::core::dimension2du(640, 480);
        p.LoggingLevel = irr::ELL_NONE;
        device = irr::createDeviceEx(p);
        // Memory-backed where there is such a folder: every accepted input is written there.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        folder = base / ("tv_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "textures");
        std::filesystem::create_directories(folder / "scripts");
        testsupport::WriteBmp((folder / "textures" / "stone.bmp").string(), 4, 4, [](int, int) { return 0x808080u; });
        std::ofstream(folder / "scripts" / "walls.shader") << "textures/metal\n{\n{\nmap $lightmap\n}\n{\nmap textures/stone.tga\n}\n}\n";
        view = new IrrlichtEngine3D(device, irr::core::recti(126, 28, 505, 315), &events);
        view->Initialise(true, false, 0, 0, 32);
    }

    // Writes the input as `name` in the scratch folder; the scene starts afresh every
    // `inputsPerScene` inputs. Each input is a new file under the same name: nothing may
    // come from the mesh cache. (Run the drivers with -close_fd_mask=2: the view reports
    // every refused file on stderr.)
    std::string prepare(const std::uint8_t* data, std::size_t size, const char* name, int inputsPerScene) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (++inputs % inputsPerScene == 0) view->Initialise(true, false, 0, 0, 32);
        irr::scene::IMeshCache* cache = device->getSceneManager()->getMeshCache();
        if (irr::scene::IAnimatedMesh* old = cache->getMeshByName(path.c_str())) cache->removeMesh(old);
        return path;
    }

    void turn() {
        now += 40;
        view->update(now);
        view->draw();
    }

    irr::IrrlichtDevice* device = nullptr;
    SilentEvents events;
    IrrlichtEngine3D* view = nullptr;
    std::filesystem::path folder;
    std::uint32_t now = 1000;
    int inputs = 0;
};

}  // namespace tv::fuzz
