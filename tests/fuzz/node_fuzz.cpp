// A dialog, scroll or shop node (NODE_FILE: "dlg/fuzz.dlg", "scr/fuzz.scr" or
// "shops/fuzz.shp") opened over the main quest's first level, answered and left; play
// goes on to where it leads.
#include <string_view>

#include "FuzzGame.h"
#include "FuzzScratch.h"
#include "common/DataError.h"
#include "dialog/DialogFile.h"
#include "dialog/ScrollFile.h"
#include "inventory/Shop.h"
#include "quest/QuestNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view file = NODE_FILE;
    const std::string node(file.substr(file.find('/') + 1));
    const std::string path = tv::fuzz::WriteInput(NODE_FILE, data, size);
    try {
        const std::string_view kind = tv::NodeKind(node);
        if (kind == "dlg") tv::ReadDialogFile(path);
        else if (kind == "scr") tv::ReadScrollFile(path);
        else tv::ReadShopFile(path);
    } catch (const tv::DataError&) {
        return 0;  // nothing to open
    }
    tv::fuzz::FuzzGame game;
    game.newGameAsBefore();
    game.run(node);
    game.play(40);
    return 0;
}
