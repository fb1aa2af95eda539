// The game's icon for the desktop's menus: a gold "T" over a thorn branch and embers on a
// stone tile, in the colours of the title screen, drawn anew at each size so small icons
// stay sharp.
#include "Generator.h"
#include "Scenery.h"
#include "Theme.h"

#include <cairo.h>

#include <stdexcept>
#include <string>

namespace tv::assets {

namespace {

void paintIcon(Canvas& c) {
    const double s = c.width();
    const double px = s / 64.0;  // one pixel of the 64-pixel icon
    c.fill({0.08, 0.06, 0.06});
    c.stoneTexture(0, 0, int(s), int(s), {0.16, 0.12, 0.11}, 7301, 0.7);
    c.flames(0, s * 0.62, s, s * 0.38, 7302, 0.3);
    paintThorns(c, s * 0.10, s * 0.92, s * 0.8, -0.75, px * 2.5, 7303, {0.30, 0.22, 0.12});
    TextStyle letter;
    letter.font = "DejaVu Serif Bold " + std::to_string(int(s * 0.50));
    letter.colour = theme::kGold;
    letter.outline = px * 1.5;
    letter.glow = px * 3;
    letter.wrap = false;
    c.text("T", 0, s * 0.08, s, s * 0.8, letter);
    c.bevelFrame(0, 0, s, s, px * 2, theme::kGold, theme::kBronze);
}

}  // namespace

void writeIcons(const std::string& folder) {
    for (int size : {48, 64, 128, 256}) {
        const std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        makeDirs(dir);
        Canvas c(size, size);
        paintIcon(c);
        const std::string path = dir + "/thornvale.png";
        if (cairo_surface_write_to_png(c.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(path + ": cannot be written");
    }
}

}  // namespace tv::assets
