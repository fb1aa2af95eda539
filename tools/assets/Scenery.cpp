/*
 * Paints the menu backgrounds. Painters for sky, moon, mountains, forest, castle and thorns each
 * draw onto a canvas the caller supplies. The draw…Screen functions layer them back to front on a
 * fresh canvas, add wells, frames and text, and save one BMP per screen under mnu/. All randomness
 * comes from fixed seeds through Rng and the Rng.h noise, so every run paints the same pixels. The
 * wrap flags make the sky and mountain noise repeat exactly across the canvas width, so the left
 * and right edges meet.
 */
#include "Scenery.h"

#include "Rng.h"
#include "Theme.h"

#include <algorithm>
#include <cmath>

namespace tv::assets {

using namespace theme;

namespace {

// Noise along x at about `cellPixels` a cell: as it was, or tiling over the width in a
// whole number of cells (at least `leastPeriod`).
double alongX(double x, double cellPixels, int width, bool wrap, int& period, int leastPeriod = 1) {
    // Without wrapping the coordinate is plain: x 300 at 120 pixels a cell gives 2.5.
    if (!wrap) {
        period = 0;
        return x / cellPixels;
    }
    // With wrapping, the cell count is rounded to a whole number, at least leastPeriod, so the
    // width spans exactly `period` cells. Width 640 at 120 pixels a cell gives 5.33, rounded to 5.
    // Cells become 128 wide, and x 640 maps to 5, which the noise treats as 0. `period` is written
    // back for the caller to hand to the noise.
    period = std::max(leastPeriod, int(std::lround(width / cellPixels)));
    return x / width * period;
}

}  // namespace

void paintNightSky(Canvas& c, double horizon, Rgb top, Rgb low, uint32_t seed, bool stars, bool wrap) {
    cairo_t* cr = c.cr();
    // The gradient spans only 0 to horizon. cairo pads gradients past their ends, so everything
    // below the horizon is `low`.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Drifting cloud banks.
    c.shade(0, 0, c.width(), int(horizon), [&](int x, int y, double& r, double& g, double& b) {
        int period = 0;
        // Tiling noise wraps y too: its period keeps the banks' rows apart by more than the
        // sky's height, and the width spans exactly that period so that the edges meet.
        const double nx = alongX(x, 120.0, c.width(), wrap, period, int(horizon / 30.0) + 2);
        double n = fbm(nx, y / 30.0, seed, 5, period);
        // Cloud appears only where the noise passes 0.5, and its cover is capped at 0.45. For n =
        // 0.7: 0.44 × 0.45 = 0.198 of the way toward a dimmed, slightly lifted version of `low`.
        double a = std::clamp((n - 0.5) * 2.2, 0.0, 1.0) * 0.45;
        r = r * (1 - a) + (low.r * 0.6 + 0.05) * a; g = g * (1 - a) + (low.g * 0.6 + 0.04) * a; b = b * (1 - a) + (low.b * 0.7 + 0.06) * a;
    });
    if (stars) {
        // Seeding from the sky's seed places the same stars every run. There is one star per 3
        // pixels of width, so 213 on a 640-wide canvas.
        Rng rng(seed);
        for (int i = 0; i < c.width() / 3; ++i) {
            double x = rng.range(0, c.width()), y = rng.range(0, horizon * 0.8), s = rng.range(0.3, 1.2);
            // Stars lie in the top 80 % of the sky and fade linearly toward the horizon. At y =
            // 0.8 horizon the alpha is at most 0.9 × 0.2 = 0.18.
            double a = rng.range(0.2, 0.9) * (1 - y / horizon);
            cairo_arc(cr, x, y, s, 0, 2 * M_PI);
            c.setColour({0.9, 0.9, 1.0}, a);
            cairo_fill(cr);
        }
    }
}

void paintMoon(Canvas& c, double x, double y, double r) {
    cairo_t* cr = c.cr();
    // The halo runs from the rim out to 5 r, fading from alpha 0.35 to 0.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, r, x, y, r * 5);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.8, 0.75, 0.6, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.8, 0.75, 0.6, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, r * 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // The gradient's focus is offset up and to the left, so that side of the disc is brightest.
    cairo_pattern_t* disc = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(disc, 0, 0.98, 0.95, 0.85);
    cairo_pattern_add_color_stop_rgb(disc, 1, 0.78, 0.72, 0.58);
    cairo_set_source(cr, disc);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    // Maria.
    c.shade(int(x - r), int(y - r), int(x + r + 1), int(y + r + 1), [&](int px, int py, double& rr, double& g, double& b) {
        double d = std::hypot(px - x, py - y);
        if (d > r - 0.5) return;
        double n = fbm(px / (r * 0.35), py / (r * 0.35), 4242, 3);
        double k = n > 0.55 ? 0.86 : 1.0;
        rr *= k; g *= k; b *= k;
    });
}

// Fills a silhouette from the bottom-left corner, up along a ridge sampled every 2 pixels, to the
// bottom-right corner. `shift` slides the view along the noise, so one seed can give a different
// stretch of range.
void paintMountains(Canvas& c, double baseY, double height, Rgb colour, uint32_t seed, double shift, bool wrap) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 0, c.height());
    for (int x = 0; x <= c.width(); x += 2) {
        int period = 0, ridgePeriod = 0;
        const double nx = alongX(x + shift, 160.0, c.width(), wrap, period);
        const double rx = alongX(x + shift, 90.0, c.width(), wrap, ridgePeriod);
        // When wrapping, the periods are raised to at least 2 and 5. A canvas 640 wide gets 4
        // cells of 160 and 7 cells of about 91. The fixed rows 0.5 and 3.5 take a single line
        // through the 2-D noise.
        double n = fbm(nx, 0.5, seed, 5, period > 0 ? std::max(period, 2) : 0);
        // Folding the value noise as 1 − |2v − 1| peaks where v is 0.5, which gives sharp crests.
        double ridge = 1 - std::abs(valueNoise(rx, 3.5, seed + 9, ridgePeriod > 0 ? std::max(ridgePeriod, 5) : 0) * 2 - 1);
        // The height above baseY is height × (0.35 n + 0.91 ridge n), at most 1.26 height. For n =
        // 0.5 and ridge = 1, that is 0.63 of height.
        double y = baseY - height * (0.35 * n + 0.65 * ridge * n * 1.4);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, c.width(), c.height());
    cairo_close_path(cr);
    c.setColour(colour);
    cairo_fill(cr);
}

// Fills the ground below baseY, then places fir silhouettes 7 to 14 pixels apart, from left to
// right. The first tree starts 20 to 34 pixels off the canvas so trees overlap both edges. Rng is
// reseeded on every call, so `shift` only moves the start within one 14-pixel step: shift 300
// leaves 6 and starts the row at −26.
void paintForest(Canvas& c, double baseY, double height, Rgb colour, uint32_t seed, double shift) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    cairo_rectangle(cr, 0, baseY, c.width(), c.height() - baseY);
    c.setColour(colour);
    cairo_fill(cr);
    for (double x = -20 - std::fmod(shift, 14.0); x < c.width() + 20; x += rng.range(7, 14)) {
        // Each tree is 0.5 to 1 of `height` tall and 0.25 to 0.38 of its own height wide.
        double h = height * rng.range(0.5, 1.0);
        double w = h * rng.range(0.25, 0.38);
        cairo_move_to(cr, x, baseY - h);
        // The right side has four tiers. Each steps out to a tip and back in to a notch 0.06 h
        // higher, and the tiers widen toward the ground. A 2-pixel trunk follows at baseY, then
        // the mirrored left side from the bottom tier up.
        for (int tier = 0; tier < 4; ++tier) {
            double ty = baseY - h + h * (tier + 1) / 4.0;
            cairo_line_to(cr, x + w * (tier + 1) / 4.0 * 0.9 + 2, ty);
            cairo_line_to(cr, x + w * (tier + 1) / 8.0, ty - h * 0.06);
        }
        cairo_line_to(cr, x + 1, baseY);
        cairo_line_to(cr, x - 1, baseY);
        for (int tier = 3; tier >= 0; --tier) {
            double ty = baseY - h + h * (tier + 1) / 4.0;
            cairo_line_to(cr, x - w * (tier + 1) / 8.0, ty - h * 0.06);
            cairo_line_to(cr, x - w * (tier + 1) / 4.0 * 0.9 - 2, ty);
        }
        cairo_close_path(cr);
        c.setColour(colour);
        cairo_fill(cr);
    }
}

// Draws the crag, wall and towers in one colour around x on groundY, scaled by s. Rng is used only
// to choose the lit windows.
void paintCastle(Canvas& c, double x, double groundY, double s, Rgb colour, bool lit, uint32_t seed) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    // The crag the castle stands on.
    cairo_move_to(cr, x - 140 * s, groundY + 60 * s);
    cairo_curve_to(cr, x - 110 * s, groundY + 10 * s, x - 90 * s, groundY, x - 70 * s, groundY);
    cairo_line_to(cr, x + 80 * s, groundY);
    cairo_curve_to(cr, x + 100 * s, groundY + 5 * s, x + 120 * s, groundY + 30 * s, x + 160 * s, groundY + 60 * s);
    cairo_close_path(cr);
    c.setColour(colour);
    cairo_fill(cr);
    // Tower offsets and sizes are in unscaled units from x. The spire flag picks a cone and pole
    // instead of battlements.
    struct Tower { double dx, w, h; bool spire; };
    const Tower towers[] = {{-62, 18, 70, true}, {-38, 26, 48, false}, {-10, 24, 110, true}, {12, 30, 82, false},
                            {38, 16, 128, true}, {58, 22, 60, false}, {78, 14, 88, true}};
    // Curtain wall with battlements.
    cairo_rectangle(cr, x - 70 * s, groundY - 32 * s, 150 * s, 34 * s);
    // Merlons are 4.5 wide every 8 units. They rise 5 units above the wall top and overlap it by
    // 1, and the same fill paints them with the wall.
    for (double bx = x - 70 * s; bx < x + 80 * s; bx += 8 * s) cairo_rectangle(cr, bx, groundY - 37 * s, 4.5 * s, 6 * s);
    c.setColour(colour);
    cairo_fill(cr);
    for (const Tower& t : towers) {
        double tx = x + t.dx * s, tw = t.w * s, top = groundY - t.h * s;
        cairo_rectangle(cr, tx - tw / 2, top, tw, t.h * s);
        // A spire is 3 s wider than its tower on each side and 1.6 tower-widths tall, topped by a
        // pole 9 s high. For the 16-wide tower at s = 1, the cone is 25.6 tall.
        if (t.spire) {
            cairo_move_to(cr, tx - tw / 2 - 3 * s, top);
            cairo_line_to(cr, tx, top - tw * 1.6);
            cairo_line_to(cr, tx + tw / 2 + 3 * s, top);
            cairo_close_path(cr);
            cairo_rectangle(cr, tx - 0.6 * s, top - tw * 1.6 - 9 * s, 1.2 * s, 9 * s);
        } else {
            for (double bx = tx - tw / 2; bx < tx + tw / 2 - 1; bx += 6 * s) cairo_rectangle(cr, bx, top - 5 * s, 3.5 * s, 5 * s);
        }
        c.setColour(colour);
        cairo_fill(cr);
        if (lit) {
            // The window count uses the unscaled height: 128 gives 4 and 48 gives 1, so the seven
            // towers offer 16 slots. Each slot is skipped with chance 0.35. One draw is made per
            // slot, in table order, so the seed fixes which windows are lit. Windows sit 26 s
            // apart, starting 10 s below the tower top.
            int windows = int(t.h / 30);
            for (int wi = 0; wi < windows; ++wi) {
                if (rng.uniform() < 0.35) continue;
                double wy = top + 10 * s + wi * 26 * s;
                cairo_pattern_t* g = cairo_pattern_create_radial(tx, wy + 3 * s, 0, tx, wy + 3 * s, 9 * s);
                cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.6, 0.15, 0.5);
                cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.4, 0.1, 0);
                cairo_set_source(cr, g);
                cairo_arc(cr, tx, wy + 3 * s, 9 * s, 0, 2 * M_PI);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
                cairo_rectangle(cr, tx - 1.6 * s, wy, 3.2 * s, 6 * s);
                c.setColour({1.0, 0.72, 0.3});
                cairo_fill(cr);
            }
        }
    }
}

void paintThorns(Canvas& c, double x, double y, double length, double angle, double thickness, uint32_t seed, Rgb colour) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    double a = angle, px = x, py = y;
    const int steps = 40;
    double step = length / steps;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < steps; ++i) {
        double t = double(i) / steps;
        double w = thickness * (1 - t * 0.85);
        a += rng.range(-0.18, 0.18);
        double nx = px + std::cos(a) * step, ny = py + std::sin(a) * step;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, nx, ny);
        cairo_set_line_width(cr, w);
        c.setColour(colour);
        cairo_stroke(cr);
        // Thorns grow on pieces 1, 4, 7 and so on, alternating sides: an even i/3 puts the thorn
        // on the −1 side. The tip is 1.2 rad off the heading and 2.2 w + 3 long. With thickness 9,
        // piece 1 has w ≈ 8.81 and a thorn 22.4 long. The fill reuses the colour set for the
        // stroke.
        if (i % 3 == 1) {
            // A thorn: a small curved spike to one side.
            double side = (i / 3) % 2 ? 1 : -1;
            double ta = a + side * 1.2;
            double tl = w * 2.2 + 3;
            cairo_move_to(cr, nx + std::cos(a + M_PI / 2) * w * 0.4, ny + std::sin(a + M_PI / 2) * w * 0.4);
            cairo_line_to(cr, nx + std::cos(ta) * tl, ny + std::sin(ta) * tl);
            cairo_line_to(cr, nx - std::cos(a) * w * 0.8, ny - std::sin(a) * w * 0.8);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        px = nx; py = ny;
    }
}

namespace {

// The stone assigns colours rather than scaling them, so everything already drawn below y0 is
// replaced. Anything that should show above the ledge must be drawn before this.
void stoneLedge(Canvas& c, double y0) {
    Canvas& cc = c;
    cc.shade(0, int(y0), c.width(), c.height(), [&](int x, int y, double& r, double& g, double& b) {
        double n = fbm(x / 30.0, y / 30.0, 71, 4);
        double k = 0.55 + (n - 0.5) * 0.5;
        // Blocks are 80 wide in rows 26 tall, with alternate rows offset by 40. Joints are 1.5
        // pixels wide at half brightness, over a noise brightness of 0.55 ± 0.25.
        double blocks = (std::fmod(x + (int((y - y0) / 26) % 2) * 40, 80.0) < 1.5 || std::fmod(y - y0, 26.0) < 1.5) ? 0.5 : 1.0;
        r = 0.19 * k * blocks; g = 0.17 * k * blocks; b = 0.16 * k * blocks;
    });
    cairo_t* cr = c.cr();
    // A shadow fades in from 18 pixels above the ledge to 4 below it, reaching alpha 0.8. Then
    // come a 3-pixel bronze lip and a 1-pixel dark line under it.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0 - 18, 0, y0 + 4);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.8);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, y0 - 18, c.width(), 22);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, y0, c.width(), 3);
    c.setColour(kBronze);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y0 + 3, c.width(), 1);
    c.setColour({0.05, 0.03, 0.0});
    cairo_fill(cr);
}

} // namespace

// Layers run from far to near, with fog between the two mountain ranges. The nearer range uses its
// own seed and a shift of 300. The thorns start at y 380 to 385, below the ledge at 374, so the
// stone drawn after them covers their roots.
void drawTitleScreen(const Context& ctx) {
    Canvas c(640, 480);
    paintNightSky(c, 330, {0.02, 0.02, 0.06}, {0.32, 0.10, 0.10}, 11);
    paintMoon(c, 118, 215, 26);
    paintMountains(c, 300, 120, {0.08, 0.06, 0.10}, 21);
    c.fog(0, 200, 640, 110, 31, 0.35);
    paintMountains(c, 330, 70, {0.05, 0.04, 0.06}, 22, 300);
    // At scale 1.15 the tallest tower, 128 units, rises 147 pixels above the ground at 262, to
    // about y 115.
    paintCastle(c, 430, 262, 1.15, {0.03, 0.025, 0.04}, true, 41);
    paintForest(c, 352, 60, {0.02, 0.018, 0.025}, 51);
    c.fog(0, 300, 640, 80, 32, 0.28, 0.7);
    paintThorns(c, -5, 380, 260, -0.95, 9, 61);
    paintThorns(c, 20, 385, 170, -0.55, 6, 62);
    paintThorns(c, 645, 385, 240, -2.2, 9, 63);
    paintThorns(c, 620, 382, 150, -2.6, 6, 64);
    stoneLedge(c, 374);
    c.vignette(0.55);
    title(c, "THORNVALE", 20, 24, 600, 100, 54);
    TextStyle sub;
    sub.font = "DejaVu Serif Condensed Bold Italic 15";
    sub.colour = {0.85, 0.72, 0.55};
    sub.shadow = 2;
    sub.outline = 1;
    sub.letterSpacing = 2;
    c.text("The Withering Crown", 20, 116, 600, 30, sub);
    rule(c, 190, 150, 260);
    c.saveBmp(ctx.path("mnu/bg_strt.bmp"));
}

void drawGameScreen(const Context& ctx) {
    Canvas c(640, 480);
    panel(c, 3001, true, {0.17, 0.15, 0.14});
    // The 3D view's frame.
    well(c, 126, 28, 379, 287, {0, 0, 0});
    c.ornateFrame(119, 21, 393, 301, kBronze);
    // Weapon recharge bar at the top.
    well(c, 234, 4, 161, 15);
    caption(c, "Recharge", 130, 2, 100, 19, 8.5, Align::Right, scale(kParchment, 0.8));
    // Health and mana bars under the view.
    well(c, 118, 321, 196, 15);
    well(c, 317, 321, 196, 15);
    caption(c, "Health", 118, 337, 196, 16, 8, Align::Centre, {0.85, 0.45, 0.4});
    caption(c, "Mana", 317, 337, 196, 16, 8, Align::Centre, {0.5, 0.6, 0.95});
    // Left column: a crest above the four side buttons.
    {
        cairo_t* cr = c.cr();
        double cx = 61, cy = 28;
        // The shield has a flat top 44 wide and curves to a point 22 below the centre.
        // cairo_fill_preserve keeps the path so the bronze outline can be stroked on it.
        cairo_move_to(cr, cx - 22, cy - 20);
        cairo_line_to(cr, cx + 22, cy - 20);
        cairo_curve_to(cr, cx + 22, cy + 4, cx + 12, cy + 16, cx, cy + 22);
        cairo_curve_to(cr, cx - 12, cy + 16, cx - 22, cy + 4, cx - 22, cy - 20);
        cairo_close_path(cr);
        c.setColour(kBlood);
        cairo_fill_preserve(cr);
        c.setColour(kBronze);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        paintThorns(c, cx - 14, cy + 10, 34, -1.0, 2.5, 3011);
        paintThorns(c, cx + 14, cy + 10, 34, -2.1, 2.5, 3012);
    }
    for (double y : {54.0, 118.0, 188.0, 252.0}) well(c, 11, y, 101, 41);
    // Right column: a parchment sheet for the statistics, written in dark ink by the game.
    c.shade(514, 3, 637, 146, [](int x, int y, double& r, double& g, double& b) {
        double n = fbm(x / 25.0, y / 25.0, 3021, 4), f = valueNoise(x / 3.0, y / 3.0, 3022);
        double edge = std::min({x - 514, y - 3, 636 - x, 145 - y}) / 8.0;
        double k = 0.86 + (n - 0.5) * 0.3 + (f - 0.5) * 0.05 - (edge < 1 ? (1 - edge) * 0.3 : 0);
        r = 0.88 * k; g = 0.8 * k; b = 0.62 * k;
    });
    c.bevelFrame(512, 1, 127, 147, 2, scale(kBronze, 1.2), scale(kBronze, 0.4));
    well(c, 519, 232, 114, 119, {0, 0, 0});
    // The message box and the chat line.
    well(c, 70, 355, 507, 103, {0, 0, 0});
    well(c, 114, 460, 433, 17, {0.25, 0.25, 0.25});
    c.saveBmp(ctx.path("mnu/bg_form3.bmp"));
}

void drawCreationScreen(const Context& ctx) {
    Canvas c(640, 480);
    panel(c, 3101, true, {0.15, 0.13, 0.13});
    paintThorns(c, 0, 478, 230, -0.45, 7, 3102, {0.22, 0.1, 0.07});
    paintThorns(c, 640, 478, 200, -2.7, 7, 3103, {0.22, 0.1, 0.07});
    title(c, "Character Creation", 20, 14, 600, 70, 34);
    rule(c, 150, 86, 340);
    caption(c, "Character Name", 33, 94, 153, 20, 11, Align::Left);
    well(c, 33, 117, 153, 21, {0.25, 0.25, 0.25});
    caption(c, "Statistics", 33, 148, 200, 20, 11, Align::Left);
    well(c, 30, 170, 206, 86, {0.06, 0.05, 0.05});
    // The preview: an arched window onto the hero.
    well(c, 337, 124, 197, 231, {0.01, 0.01, 0.01});
    c.ornateFrame(329, 116, 213, 247, kBronze);
    caption(c, "Loading", 337, 124, 197, 231, 13, Align::Centre, scale(kParchment, 0.7));
    caption(c, "Choose your path, then enter the vale.", 250, 372, 380, 24, 10, Align::Centre, scale(kParchment, 0.65));
    c.saveBmp(ctx.path("mnu/bg_cc.bmp"));
}

void drawEquipmentScreen(const Context& ctx) {
    Canvas c(640, 480);
    c.fill({0.08, 0.07, 0.07});
    c.leatherTexture(0, 0, 640, 480, {0.16, 0.12, 0.1}, 3201);
    c.vignette(0.7);
    // A grey human silhouette with spread arms, softly lit.
    cairo_t* cr = c.cr();
    auto limb = [&](double x1, double y1, double x2, double y2, double w) {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    };
    // Pass 0 draws every part 14 pixels thicker, with the head radius 7 larger, at alpha 0.12 as a
    // soft halo. Pass 1 then draws the solid figure over it on the same centres.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) c.setColour({0.5, 0.45, 0.4}, 0.12);
        else c.setColour({0.38, 0.37, 0.36});
        double grow = pass == 0 ? 14 : 0;
        cairo_arc(cr, 330, 62, 30 + grow / 2, 0, 2 * M_PI); // head
        cairo_fill(cr);
        limb(330, 92, 330, 110, 24 + grow);           // neck
        limb(330, 130, 330, 265, 88 + grow);          // torso
        limb(270, 140, 180, 180, 28 + grow);          // arms
        limb(180, 180, 95, 196, 22 + grow);
        limb(390, 140, 480, 180, 28 + grow);
        limb(480, 180, 565, 196, 22 + grow);
        limb(306, 280, 292, 370, 34 + grow);          // legs
        limb(292, 370, 286, 460, 26 + grow);
        limb(354, 280, 368, 370, 34 + grow);
        limb(368, 370, 374, 460, 26 + grow);
    }
    // Only pixels with red of at least 0.3 are shaded; the solid figure is 0.38 red before this.
    // Each is mottled by noise and darkened toward the feet, by 0.25 at y 475.
    c.shade(60, 20, 600, 475, [](int x, int y, double& r, double& g, double& b) {
        if (r < 0.3) return;
        double n = fbm(x / 18.0, y / 18.0, 3202, 3);
        double k = 0.85 + (n - 0.5) * 0.3 - (y - 20) / 455.0 * 0.25;
        r *= k; g *= k; b *= k;
    });
    // Each row is x, y, width, height of a list well.
    const double lists[5][4] = {{48, 264, 169, 80}, {240, 264, 169, 80}, {432, 264, 169, 80}, {432, 24, 169, 80}, {240, 376, 169, 80}};
    for (const auto& b : lists) well(c, b[0], b[1], b[2], b[3], {0.5, 0.5, 0.5});
    caption(c, "Equipment", 440, 0, 160, 22, 12, Align::Centre, kGold);
    c.ornateFrame(0, 0, 640, 480, kBronze);
    c.saveBmp(ctx.path("mnu/bg_eqp.bmp"));
}

void drawGameOverScreen(const Context& ctx) {
    Canvas c(640, 480);
    paintNightSky(c, 360, {0.03, 0.0, 0.0}, {0.28, 0.03, 0.02}, 3301, false);
    paintMountains(c, 360, 60, {0.05, 0.01, 0.01}, 3302);
    cairo_t* cr = c.cr();
    // A sword thrust into a barrow, crows' perch of the fallen.
    c.setColour({0.02, 0.0, 0.0});
    // Closing the curve adds a straight base from (460, 400) back to (180, 400).
    cairo_move_to(cr, 180, 400);
    cairo_curve_to(cr, 260, 330, 380, 330, 460, 400);
    cairo_close_path(cr);
    cairo_rectangle(cr, 0, 395, 640, 90);
    cairo_fill(cr);
    cairo_rectangle(cr, 316, 230, 8, 120);   // blade
    // The blade's tip is a triangle reaching 12 pixels below the blade.
    cairo_move_to(cr, 316, 350); cairo_line_to(cr, 320, 362); cairo_line_to(cr, 324, 350);
    cairo_rectangle(cr, 296, 222, 48, 8);    // guard
    cairo_rectangle(cr, 317, 196, 6, 27);    // grip
    cairo_arc(cr, 320, 194, 6, 0, 2 * M_PI); // pommel
    cairo_fill(cr);
    c.fog(0, 300, 640, 120, 3303, 0.3);
    c.vignette(0.85);
    TextStyle s;
    s.font = "DejaVu Serif Condensed Bold 50";
    s.colour = {0.75, 0.08, 0.05};
    s.outline = 2;
    s.glow = 10;
    s.glowColour = {0.6, 0.0, 0.0};
    s.shadow = 3;
    s.letterSpacing = 4;
    c.text("You Have Fallen", 10, 40, 620, 90, s);
    caption(c, "The thorns close over your name... but legends may yet be reborn.", 20, 130, 600, 30, 11, Align::Centre, {0.75, 0.6, 0.55});
    c.saveBmp(ctx.path("mnu/bg_go.bmp"));
}

void drawQuestCompleteScreen(const Context& ctx) {
    Canvas c(640, 480);
    c.fill({0.02, 0.0, 0.0});
    c.flames(0, 150, 640, 330, 3401);
    c.vignette(0.6);
    title(c, "Quest Complete!", 10, 60, 620, 110, 54);
    caption(c, "The vale remembers its heroes.", 20, 168, 600, 30, 14, Align::Centre, {1.0, 0.9, 0.7});
    c.saveBmp(ctx.path("mnu/bg_frw.bmp"));
}

void drawVideoScreen(const Context& ctx) {
    Canvas c(500, 500);
    panel(c, 3501);
    title(c, "Chronicles of Thornvale", 20, 40, 460, 60, 24);
    rule(c, 100, 104, 300);
    well(c, 95, 131, 239, 179, {0, 0, 0});
    c.ornateFrame(87, 123, 255, 195, kBronze);
    paintThorns(c, 20, 400, 120, -0.6, 5, 3502);
    paintThorns(c, 480, 400, 120, -2.5, 5, 3503);
    // Shaped screen: an arch-topped tablet, white outside it.
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Under even-odd, points inside the arch are enclosed twice, by the full rectangle and by the
    // arch outline, so they stay unpainted. Only the corners outside the arch turn white.
    // Antialiasing is off so those pixels are pure white with no blended edge. The restore resets
    // the fill rule and antialias afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, 500, 500);
    cairo_move_to(cr, 0, 500);
    cairo_line_to(cr, 0, 90);
    cairo_curve_to(cr, 0, 20, 120, 0, 250, 0);
    cairo_curve_to(cr, 380, 0, 500, 20, 500, 90);
    cairo_line_to(cr, 500, 500);
    cairo_close_path(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    c.saveBmp(ctx.path("mnu/bg_cr.bmp"), true);
}

void drawScrollScreen(const Context& ctx) {
    Canvas c(640, 480);
    panel(c, 3601, true, {0.14, 0.12, 0.11});
    well(c, 71, 18, 521, 386, {0.25, 0.25, 0.25});
    c.ornateFrame(62, 9, 539, 404, kBronze);
    // Candles on both sides.
    cairo_t* cr = c.cr();
    // Each candle is a body from y 220 to 290, a glow of radius 40 centred at y 205, and a
    // teardrop flame from 192 to 218. The flame is drawn last so it sits over its glow.
    for (double x : {30.0, 616.0}) {
        cairo_rectangle(cr, x - 7, 220, 14, 70);
        c.setColour({0.75, 0.68, 0.55});
        cairo_fill(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, 205, 0, x, 205, 40);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.8, 0.3, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.5, 0.1, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, 205, 40, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_move_to(cr, x, 192);
        cairo_curve_to(cr, x + 6, 205, x + 4, 215, x, 218);
        cairo_curve_to(cr, x - 4, 215, x - 6, 205, x, 192);
        c.setColour({1, 0.85, 0.45});
        cairo_fill(cr);
    }
    c.saveBmp(ctx.path("mnu/bg_scr.bmp"));
}

// Builds six images, each on its own canvas inside its own block, with seeds 3701 to 3709 kept
// apart.
void drawLobbyScreens(const Context& ctx) {
    const Rgb lobbyStone{0.13, 0.13, 0.16};
    {
        Canvas c(640, 480);
        panel(c, 3701, true, lobbyStone);
        // Six side wells, 30 tall and spaced 32 apart.
        for (double y : {213.0, 245.0, 277.0, 309.0, 341.0, 373.0}) well(c, 9, y, 120, 30);
        well(c, 136, 149, 372, 274, {0, 0, 0});
        well(c, 136, 429, 371, 20, {0, 0, 0});
        well(c, 136, 453, 371, 20, {0, 0, 0});
        well(c, 514, 149, 119, 21, {0, 0, 0});
        well(c, 514, 174, 119, 249, {0, 0, 0});
        title(c, "Hearthlink", 150, 4, 340, 42, 22);
        c.saveBmp(ctx.path("mnu/bg_form1.bmp"));
    }
    {
        Canvas c(640, 480);
        panel(c, 3702, true, lobbyStone);
        title(c, "Guild House", 20, 8, 600, 50, 26);
        well(c, 15, 175, 146, 218, {0, 0, 0});
        well(c, 223, 175, 362, 19, {0.25, 0.25, 0.25});
        well(c, 228, 201, 351, 245, {0, 0, 0});
        c.saveBmp(ctx.path("mnu/bg_form5.bmp"));
    }
    {
        // The lobby's header: its title in the top band, the banner is shown below it.
        Canvas c(528, 109);
        // The horizon equals the canvas height, so the sky gradient spans the whole header, and
        // the flames fill its lower 49 rows.
        paintNightSky(c, 109, {0.03, 0.03, 0.08}, {0.35, 0.12, 0.05}, 3703);
        c.flames(0, 60, 528, 49, 3704);
        c.ornateFrame(0, 0, 528, 109, kBronze);
        title(c, "HEARTHLINK", 10, 2, 508, 32, 18);
        c.saveBmp(ctx.path("mnu/hl_header.bmp"));
    }
    {
        Canvas c(147, 62);
        panel(c, 3705, true, lobbyStone);
        // A hearth flame emblem.
        c.flames(54, 8, 40, 44, 3706);
        TextStyle s;
        s.font = "DejaVu Serif Condensed Bold 9";
        s.colour = kGold;
        s.outline = 1;
        c.text("Online Realm", 4, 44, 139, 16, s);
        c.saveBmp(ctx.path("mnu/hl_deco1.bmp"));
    }
    {
        Canvas c(138, 69);
        panel(c, 3707, true, lobbyStone);
        c.flames(8, 10, 122, 52, 3708);
        c.saveBmp(ctx.path("mnu/hl_deco2.bmp"));
    }
    {
        Canvas c(276, 38);
        panel(c, 3709, true, lobbyStone);
        title(c, "Open Games", 4, 1, 268, 36, 17);
        c.saveBmp(ctx.path("mnu/hl_games.bmp"));
    }
}

} // namespace tv::assets
