#include "start/StartProgram.h"

#include "character/ItemTable.h"
#include "common/DataError.h"
#include "common/Paths.h"
#include "start/ConfigFiles.h"
#include "start/DataFolders.h"

namespace tv {

void ResetDataFolders(Settings& s, std::vector<std::string>& notices) {
    std::string tvc = JoinPath(s.dataFolder, "tvc.dat");
    try {
        s.mediaRoot = ReadMediaRoot(tvc);
    } catch (const DataError& e) {
        // Without a media root the videos are looked up in the game folder.
        s.mediaRoot.clear();
        notices.push_back(std::string(e.what()) + "; videos are taken from the game folder");
    }
    SetDataFolders(s);
}

StartReport StartProgram(Settings& s, CharacterState& c, const std::string& dataFolder) {
    StartReport report;
    // The screen-saver trick that locks the task-switch keys has no counterpart here;
    // the random generator is seeded by whoever creates it, from the clock.
    c.defenceRating = 0;
    c.currentMusic.clear();
    s.dataFolder = dataFolder.empty() || dataFolder.back() == '/' ? dataFolder : dataFolder + "/";
    s.folders.gameFolder = s.dataFolder;
    // An installed copy cannot write its game folder: the player's files go to the XDG folders.
    s.userFolders = UserFoldersFor(s.dataFolder);
    s.options = LoadOptions(ConfigFileLocation(s, OPTIONS_FILE), report.notices);
    s.useDisplayMode = LoadDisplayMode(ConfigFileLocation(s, DISPLAY_MODE_FILE), report.notices);
    ClearItemTable(c.items);
    s.keys = LoadKeyBindings(ConfigFileLocation(s, KEY_BINDINGS_FILE), report.notices);
    try {
        LoadItemCatalogue(c.items, JoinPath(s.dataFolder, "items.dat"));
    } catch (const DataError& e) {
        report.fatal = std::string("Thornvale cannot start: ") + e.what();
        return report;
    }
    c.weaponCharge = START_WEAPON_CHARGE;
    c.characterName.clear();
    ResetDataFolders(s, report.notices);
    c.selectedSpell = -1;
    return report;
}

}  // namespace tv
