// A settings file of the game folder (CONFIG_FILE: options.cfg, rez.cfg, controls.cfg or
// tvc.dat) read as the start-up sequence reads it, defaults written in its place when it
// is malformed. The options and keys a file sets are then played with on the main quest.
#include <string_view>

#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "start/ConfigFiles.h"
#include "start/StartProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view file = CONFIG_FILE;
    const std::string path = tv::fuzz::WriteInput(CONFIG_FILE, data, size);
    std::vector<std::string> notices;
    if (file == tv::DISPLAY_MODE_FILE) {
        tv::LoadDisplayMode(path, notices);
        return 0;
    }
    if (file == "tvc.dat") {
        tv::Settings settings;
        settings.dataFolder = tv::fuzz::Scratch();
        tv::ResetDataFolders(settings, notices);
        return 0;
    }
    tv::fuzz::FuzzGame game;
    game.newGameAsBefore();
    if (file == tv::OPTIONS_FILE) game.settings.options = tv::LoadOptions(path, notices);
    else game.settings.keys = tv::LoadKeyBindings(path, notices);
    if (notices.empty()) game.play(40);  // the defaults are played with already
    return 0;
}
