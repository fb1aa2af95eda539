/*
 * Builds paths to the interface pictures in the data folder's "mnu" folder, and makes two-picture
 * buttons from them.
 */
#include "start/screens/MenuPictures.h"

#include "common/Paths.h"
#include "start/Settings.h"
#include "ui/Screen.h"

namespace tv {

std::string MenuPicture(const Settings& settings, const std::string& file) {
    return JoinPath(settings.dataFolder, "mnu/" + file);
}

bool ShapedMenus(const Settings& settings) { return settings.options[OPT_SHAPED_MENUS]; }

ui::PictureButton& AddMenuButton(ui::Screen& screen, const Settings& settings, const std::string& name,
                                 ui::Rect rect, const std::string& stem) {
    // With stem "ok" the button gets mnu/ok1.bmp when released and mnu/ok2.bmp when pressed.
    return screen.add<ui::PictureButton>(name, rect, MenuPicture(settings, stem + "1.bmp"),
                                         MenuPicture(settings, stem + "2.bmp"));
}

}  // namespace tv
