#include "start/screens/FrontEnd.h"

#include "common/Paths.h"
#include "start/Settings.h"

namespace tv {

std::string FrontEnd::menuPicture(const std::string& file) const {
    // The interface pictures always come from the program's own folder, also while a
    // custom quest repoints the data folders.
    return JoinPath(settings.programFolder, "mnu/" + file);
}

bool FrontEnd::shapedMenus() const { return settings.options[OPT_SHAPED_MENUS]; }

}  // namespace tv
