// The pictures of the lobby server's web root: the banner the lobby shows above its views
// and a guild logo for the guild house, both animated GIFs.
#include "Generator.h"
#include "Scenery.h"
#include "Theme.h"

#include <cmath>

namespace tv::assets {

namespace {

constexpr int kBannerW = 484, kBannerH = 64, kBannerFrames = 16;
constexpr int kLogoSide = 45, kLogoFrames = 10;

// Embers drift up behind the hall's name; a glint runs along the bronze rim.
void paintBanner(Canvas& c, int f) {
    double phase = f / double(kBannerFrames);
    c.fill({0.04, 0.03, 0.03});
    c.stoneTexture(0, 0, kBannerW, kBannerH, {0.12, 0.10, 0.09}, 9101, 0.8);
    c.flames(0, 26, kBannerW, kBannerH - 26, 9102, phase * 2);
    c.bevelFrame(1, 1, kBannerW - 2, kBannerH - 2, 2, theme::kGold, theme::kBronze);
    paintThorns(c, 6, kBannerH - 6, 70, -0.35, 3, 9103);
    paintThorns(c, kBannerW - 6, kBannerH - 6, 70, -2.8, 3, 9104);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 18; ++i) {
        double x = std::fmod(i * 97.0 + 13, kBannerW);
        double y = kBannerH - std::fmod(i * 23.0 + phase * kBannerH * 1.5, kBannerH);
        c.setColour(theme::kEmber, 0.5 + 0.5 * std::sin(i + phase * 6.283));
        cairo_arc(cr, x, y, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    TextStyle title;
    title.font = "DejaVu Serif Condensed Bold 20";
    title.colour = theme::kGold;
    title.outline = 1.5;
    title.glow = 3 + 2 * std::sin(phase * 6.283);
    title.wrap = false;
    c.text("HEARTHLINK", 0, 4, kBannerW, 34, title);
    TextStyle line;
    line.font = "DejaVu Sans Bold 9";
    line.colour = theme::kParchment;
    line.shadow = 1;
    line.wrap = false;
    c.text("Gather your fellowship  \xe2\x80\xa2  Thornvale online", 0, 38, kBannerW, 20, line);
    // The glint along the top of the rim.
    double gx = -40 + (kBannerW + 80) * phase;
    cairo_pattern_t* g = cairo_pattern_create_radial(gx, 3, 0, gx, 3, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, kBannerW, 6);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A wolf's-head shield under a flickering torch flame: the sample guild's emblem.
void paintGuildLogo(Canvas& c, int f) {
    double phase = f / double(kLogoFrames);
    c.fill({0.02, 0.02, 0.03});
    c.flames(0, 0, kLogoSide, 18, 9201, phase * 2);
    cairo_t* cr = c.cr();
    double cx = kLogoSide / 2.0;
    cairo_move_to(cr, cx - 16, 12);
    cairo_line_to(cr, cx + 16, 12);
    cairo_curve_to(cr, cx + 16, 30, cx + 8, 38, cx, 43);
    cairo_curve_to(cr, cx - 8, 38, cx - 16, 30, cx - 16, 12);
    cairo_close_path(cr);
    c.setColour({0.10, 0.16, 0.30});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    c.setColour(theme::kGold);
    cairo_stroke(cr);
    // The wolf: ears, muzzle and an eye that glints with the flame.
    c.setColour({0.75, 0.75, 0.78});
    cairo_move_to(cr, cx - 8, 20);
    cairo_line_to(cr, cx - 5, 14);
    cairo_line_to(cr, cx - 2, 19);
    cairo_line_to(cr, cx + 3, 19);
    cairo_line_to(cr, cx + 6, 14);
    cairo_line_to(cr, cx + 8, 21);
    cairo_line_to(cr, cx + 5, 31);
    cairo_line_to(cr, cx, 36);
    cairo_line_to(cr, cx - 5, 31);
    cairo_close_path(cr);
    cairo_fill(cr);
    c.setColour(theme::kEmber, 0.6 + 0.4 * std::sin(phase * 6.283));
    cairo_arc(cr, cx - 3, 24, 1.3, 0, 2 * M_PI);
    cairo_arc(cr, cx + 3, 24, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

} // namespace

void writeWebPictures(const std::string& webRoot) {
    makeDirs(webRoot);
    writeAnimatedGif(webRoot + "/banner.gif", kBannerW, kBannerH, kBannerFrames, 10, paintBanner);
    writeAnimatedGif(webRoot + "/guild.gif", kLogoSide, kLogoSide, kLogoFrames, 12, paintGuildLogo);
}

} // namespace tv::assets
