#pragma once
#include <string>

#include "ui/PictureButton.h"

namespace tv {

struct Settings;

// Full path of a picture of the interface folder "mnu". The interface pictures always
// come from the program's own folder, also while a custom quest repoints the data folders.
std::string MenuPicture(const Settings& settings, const std::string& file);
// Option 8: popups and menus make white see-through.
bool ShapedMenus(const Settings& settings);
// A button of the interface: `stem` followed by "1.bmp" released, "2.bmp" pressed.
ui::PictureButton& AddMenuButton(ui::Screen& screen, const Settings& settings, const std::string& name,
                                 ui::Rect rect, const std::string& stem);

}  // namespace tv
