// Portraits of the people of the vale for dialogs and shops (portraits/<name>.bmp, 120 x 120).
#include "Generator.h"
#include "Rng.h"
#include "Theme.h"

#include <cmath>
#include <stdexcept>

namespace tv::assets {

namespace {

enum class Hair { None, Short, Long, Bun, Wild };
enum class Beard { None, Stubble, Short, Long, Moustache };
enum class Headwear { None, Hood, Helm, Crown, Hat, Circlet, HornedHelm };

struct PortraitSpec {
    const char* file;
    Rgb skin;
    Rgb hair;
    Hair hairStyle;
    Beard beard;
    Headwear headwear;
    Rgb clothes;
    Rgb background;
    Rgb eyes;
    double age;        // 0 young .. 1 old: wrinkles, grey
    bool female;
    bool goblin = false;
    bool glowingEyes = false;
    Rgb headwearColour{0.5, 0.5, 0.55};
};

// Adds an elliptical subpath by stretching a unit circle. The save/restore undoes the scale, but
// cairo keeps the path exactly as it was built, so the outline stays stretched while later line
// widths are not scaled. cairo_arc joins any current point to the arc's start with a line, so call
// this with no current point.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Sets the source but does not fill it. The radial gradient is lit from (lx, ly): near that point
// the colour is base × 1.25, clamped to 1, and it falls to base × 0.45 at 1.3 r around a centre
// shifted 0.3 r down and right. A red of 0.88, for example, goes from 1.0 in the light to 0.396 in
// shadow. Build the path first and fill it afterwards.
void shadedFill(Canvas& c, Rgb base, double lx, double ly, double r) {
    cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, r * 0.1, lx + r * 0.3, ly + r * 0.3, r * 1.3);
    cairo_pattern_add_color_stop_rgb(p, 0, std::min(1.0, base.r * 1.25), std::min(1.0, base.g * 1.25), std::min(1.0, base.b * 1.25));
    cairo_pattern_add_color_stop_rgb(p, 1, base.r * 0.45, base.g * 0.45, base.b * 0.45);
    cairo_set_source(c.cr(), p);
    // cairo_set_source keeps its own reference to the pattern, so destroying the local one leaves
    // the source usable for the fill that follows.
    cairo_pattern_destroy(p);
}

// Paints back to front, so each shape covers the ones before it: background, clothes, hair behind,
// hood back, neck, ears, head, face details, beard, top hair and headwear, then the vignette and
// frame over everything. Every shape is an offset from the head centre at (60, 54). The seed
// changes only the background mottling and the stubble dots.
void drawPortrait(Canvas& c, const PortraitSpec& s, uint32_t seed) {
    cairo_t* cr = c.cr();
    // Background: a dim glow behind the head.
    cairo_pattern_t* bg = cairo_pattern_create_radial(60, 50, 5, 60, 60, 90);
    cairo_pattern_add_color_stop_rgb(bg, 0, s.background.r, s.background.g, s.background.b);
    cairo_pattern_add_color_stop_rgb(bg, 1, s.background.r * 0.15, s.background.g * 0.15, s.background.b * 0.15);
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
    // Mottles the glow. fbm lies in [0, 1], so each channel is scaled by 0.85 to 1.15 in blobs
    // about 14 pixels across.
    c.shade(0, 0, 120, 120, [&](int x, int y, double& r, double& g, double& b) {
        double k = 0.85 + 0.3 * fbm(x / 14.0, y / 14.0, seed, 3);
        r *= k; g *= k; b *= k;
    });
    const double hx = 60, hy = 54;
    // Shoulders and clothes.
    cairo_move_to(cr, 4, 120);
    cairo_curve_to(cr, 8, 92, 30, 86, 48, 84);
    cairo_line_to(cr, 72, 84);
    cairo_curve_to(cr, 90, 86, 112, 92, 116, 120);
    cairo_close_path(cr);
    // The clothes are lit from the upper left of the shoulders, at (30, 90).
    shadedFill(c, s.clothes, 30, 90, 70);
    cairo_fill(cr);
    // Long hair falls behind the shoulders.
    if (s.hairStyle == Hair::Long || s.hairStyle == Hair::Wild) {
        cairo_move_to(cr, hx - 27, hy - 10);
        cairo_curve_to(cr, hx - 36, hy + 30, hx - 30, hy + 50, hx - 22, hy + 58);
        cairo_line_to(cr, hx + 22, hy + 58);
        cairo_curve_to(cr, hx + 30, hy + 50, hx + 36, hy + 30, hx + 27, hy - 10);
        cairo_close_path(cr);
        shadedFill(c, s.hair, hx - 20, hy - 10, 60);
        cairo_fill(cr);
    }
    // The back of the hood is drawn before the neck and head, so the face sits inside it. The rim
    // over the brow comes later, in the headwear switch.
    if (s.headwear == Headwear::Hood) {
        cairo_move_to(cr, hx - 40, 120);
        cairo_curve_to(cr, hx - 44, hy - 20, hx - 26, hy - 46, hx, hy - 46);
        cairo_curve_to(cr, hx + 26, hy - 46, hx + 44, hy - 20, hx + 40, 120);
        cairo_close_path(cr);
        shadedFill(c, s.headwearColour, hx - 20, hy - 30, 70);
        cairo_fill(cr);
    }
    // Neck, ears, head.
    cairo_rectangle(cr, hx - 10, hy + 18, 20, 16);
    shadedFill(c, scale(s.skin, 0.8), hx - 8, hy + 20, 20);
    cairo_fill(cr);
    double earW = s.goblin ? 16 : 5;
    for (int side : {-1, 1}) {
        // Goblin ears are triangles that reach from the head edge to 46 pixels out from the
        // centre, which puts the tips at x 14 and 106. Other faces get ellipses 8 pixels tall
        // centred 23 pixels out.
        if (s.goblin) {
            cairo_move_to(cr, hx + side * 22, hy - 2);
            cairo_line_to(cr, hx + side * 46, hy - 16);
            cairo_line_to(cr, hx + side * 22, hy + 10);
            cairo_close_path(cr);
        } else {
            ellipse(cr, hx + side * 23, hy + 2, earW, 8);
        }
        // Each ear is lit from a point on its own side, slightly above the centre.
        shadedFill(c, s.skin, hx + side * 20, hy - 4, 20);
        cairo_fill(cr);
    }
    // The head is drawn after the ears, so it hides their inner parts. Goblins get a head 25 wide
    // instead of 23, and women a head 29 tall instead of 30.
    ellipse(cr, hx, hy, s.goblin ? 25 : 23, s.female ? 29 : 30);
    shadedFill(c, s.skin, hx - 10, hy - 14, 36);
    cairo_fill(cr);
    // Cheek shadow on the right, light on the left.
    ellipse(cr, hx + 12, hy + 6, 10, 16);
    c.setColour({0, 0, 0}, 0.12);
    cairo_fill(cr);
    // Eyes.
    for (int side : {-1, 1}) {
        double ex = hx + side * 9.5, ey = hy - 3;
        // The glow replaces the whole eye. The continue skips the eyeball, lid and brow, so
        // glowing faces have no brows.
        if (s.glowingEyes) {
            cairo_pattern_t* g = cairo_pattern_create_radial(ex, ey, 0, ex, ey, 7);
            cairo_pattern_add_color_stop_rgba(g, 0, s.eyes.r, s.eyes.g, s.eyes.b, 1);
            cairo_pattern_add_color_stop_rgba(g, 1, s.eyes.r, s.eyes.g, s.eyes.b, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, ex, ey, 7, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            continue;
        }
        // Each eye is built in layers: the white (yellowish for goblins), an iris 2.2 pixels
        // across shifted 0.5 right, the pupil, then a translucent catchlight up and to the left.
        ellipse(cr, ex, ey, 5.2, 2.8);
        c.setColour(s.goblin ? Rgb{0.9, 0.85, 0.3} : Rgb{0.92, 0.9, 0.84});
        cairo_fill(cr);
        cairo_arc(cr, ex + 0.5, ey, 2.2, 0, 2 * M_PI);
        c.setColour(s.eyes);
        cairo_fill(cr);
        cairo_arc(cr, ex + 0.5, ey, 1.0, 0, 2 * M_PI);
        c.setColour({0.02, 0.02, 0.02});
        cairo_fill(cr);
        cairo_arc(cr, ex - 0.4, ey - 0.8, 0.6, 0, 2 * M_PI);
        c.setColour({1, 1, 1}, 0.8);
        cairo_fill(cr);
        // Upper lid and brow.
        cairo_move_to(cr, ex - 5.5, ey - 0.5);
        cairo_curve_to(cr, ex - 3, ey - 4, ex + 3, ey - 4, ex + 5.5, ey - 0.5);
        cairo_set_line_width(cr, 1.3);
        c.setColour(scale(s.skin, 0.35));
        cairo_stroke(cr);
        cairo_move_to(cr, ex - 6 * side * -1 - (side > 0 ? 0 : 0), ey - 7 + (s.goblin ? 2 * side : 0));
        cairo_move_to(cr, ex - 6, ey - 7 - (side < 0 ? 1 : 0));
        cairo_line_to(cr, ex + 6, ey - 7 - (side > 0 ? 1 : 0));
        // Women get brows 1.4 wide, men 2.6.
        cairo_set_line_width(cr, s.female ? 1.4 : 2.6);
        // A bald, beardless face, such as the goblin's, gets brows in darkened skin. Every other
        // face uses its hair colour at 80 %, including the bald but bearded smith.
        c.setColour(s.hairStyle == Hair::None && s.beard == Beard::None ? scale(s.skin, 0.4) : scale(s.hair, 0.8));
        cairo_stroke(cr);
    }
    // Nose and mouth.
    cairo_move_to(cr, hx + 1, hy - 2);
    cairo_curve_to(cr, hx + 3, hy + 6, hx + 5, hy + 9, hx + 1, hy + 10);
    // The goblin's extra curve carries the nose on into a hook that returns to hx − 3.
    if (s.goblin) cairo_curve_to(cr, hx + 10, hy + 16, hx + 2, hy + 14, hx - 3, hy + 10);
    cairo_set_line_width(cr, 1.5);
    c.setColour(scale(s.skin, 0.45));
    cairo_stroke(cr);
    cairo_move_to(cr, hx - 7, hy + 17);
    cairo_curve_to(cr, hx - 3, hy + 18.5, hx + 3, hy + 18.5, hx + 7, hy + 17);
    cairo_set_line_width(cr, 1.6);
    // Women get a red mouth, everyone else darkened skin.
    c.setColour(s.female ? Rgb{0.6, 0.2, 0.2} : scale(s.skin, 0.35));
    cairo_stroke(cr);
    // The goblin's fangs are two ivory triangles that rise from the mouth line at hy + 17 to tips
    // 6 pixels above it.
    if (s.goblin) {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, hx + side * 5, hy + 17);
            cairo_line_to(cr, hx + side * 6, hy + 11);
            cairo_line_to(cr, hx + side * 7.5, hy + 17);
            c.setColour({0.95, 0.92, 0.8});
            cairo_fill(cr);
        }
    }
    // Age lines.
    if (s.age > 0.5) {
        cairo_set_line_width(cr, 0.8);
        c.setColour(scale(s.skin, 0.5), 0.7);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, hx - 10, hy - 17 - i * 3);
            cairo_line_to(cr, hx + 10, hy - 17 - i * 3);
        }
        cairo_move_to(cr, hx - 9, hy + 8); cairo_line_to(cr, hx - 12, hy + 16);
        cairo_move_to(cr, hx + 11, hy + 8); cairo_line_to(cr, hx + 13, hy + 16);
        cairo_stroke(cr);
    }
    // Beard.
    if (s.beard != Beard::None) {
        if (s.beard == Beard::Stubble) {
            // Stubble works on pixels that are already painted, inside the box from x 40 to 81 and
            // y 58 to 85. It keeps only the pixels inside the head ellipse (radii 23 by 30) that
            // lie below a line sinking 0.2 per pixel from the centre: y 62 at the middle and 66 at
            // x 40. A third of those pixels, chosen by hash, are darkened to 70 %, and the same
            // seed always gives the same dots.
            c.shade(int(hx - 20), int(hy + 4), int(hx + 21), int(hy + 31), [&](int x, int y, double& r, double& g, double& b) {
                double d = std::pow((x - hx) / 23.0, 2) + std::pow((y - hy) / 30.0, 2);
                if (d > 1 || y < hy + 8 + std::abs(x - hx) * 0.2) return;
                if (hash3(x, y, seed) % 3 == 0) { r *= 0.7; g *= 0.7; b *= 0.7; }
            });
        } else {
            // The beard length in pixels below the head centre: Long 44, Short 24. Moustache gets
            // 0, which skips the beard body.
            double len = s.beard == Beard::Long ? 44 : s.beard == Beard::Short ? 24 : 0;
            if (len > 0) {
                // The beard body runs from the cheeks at hy + 2 down to a point at hy + len + 2,
                // with its top edge arching up to about the mouth.
                cairo_move_to(cr, hx - 22, hy + 2);
                cairo_curve_to(cr, hx - 22, hy + len * 0.7, hx - 8, hy + len, hx, hy + len + 2);
                cairo_curve_to(cr, hx + 8, hy + len, hx + 22, hy + len * 0.7, hx + 22, hy + 2);
                cairo_curve_to(cr, hx + 14, hy + 14, hx - 14, hy + 14, hx - 22, hy + 2);
                cairo_close_path(cr);
                shadedFill(c, s.hair, hx - 10, hy + 10, 40);
                cairo_fill(cr);
                // The beard covers the mouth drawn earlier, so a dark mouth line is drawn again on
                // top of it.
                cairo_move_to(cr, hx - 6, hy + 18);
                cairo_curve_to(cr, hx - 3, hy + 19, hx + 3, hy + 19, hx + 6, hy + 18);
                cairo_set_line_width(cr, 1.4);
                c.setColour({0.2, 0.08, 0.06});
                cairo_stroke(cr);
            }
            // Moustache.
            cairo_move_to(cr, hx - 13, hy + 18);
            cairo_curve_to(cr, hx - 8, hy + 10, hx - 2, hy + 12, hx, hy + 14);
            cairo_curve_to(cr, hx + 2, hy + 12, hx + 8, hy + 10, hx + 13, hy + 18);
            cairo_curve_to(cr, hx + 6, hy + 15, hx - 6, hy + 15, hx - 13, hy + 18);
            shadedFill(c, s.hair, hx - 5, hy + 12, 20);
            cairo_fill(cr);
        }
    }
    // Hair on top.
    if (s.hairStyle != Hair::None && s.headwear != Headwear::Helm && s.headwear != Headwear::HornedHelm) {
        // Short hair ends at hy − 4 on both sides; every other style reaches hy + 4, beside the
        // ears.
        cairo_move_to(cr, hx - 25, hy + (s.hairStyle == Hair::Short ? -4 : 4));
        cairo_curve_to(cr, hx - 30, hy - 30, hx - 10, hy - 38, hx + 2, hy - 36);
        cairo_curve_to(cr, hx + 20, hy - 36, hx + 30, hy - 26, hx + 25, hy + (s.hairStyle == Hair::Short ? -4 : 4));
        cairo_curve_to(cr, hx + 16, hy - 22, hx - 4, hy - 26, hx - 25, hy + (s.hairStyle == Hair::Short ? -4 : 4));
        cairo_close_path(cr);
        shadedFill(c, s.hair, hx - 12, hy - 30, 36);
        cairo_fill(cr);
        if (s.hairStyle == Hair::Bun) {
            // The bun is a circle of radius 10 sitting on top of the hair.
            cairo_arc(cr, hx + 4, hy - 38, 10, 0, 2 * M_PI);
            shadedFill(c, s.hair, hx, hy - 44, 14);
            cairo_fill(cr);
        }
    }
    // Headwear over the head.
    switch (s.headwear) {
    case Headwear::Helm:
    case Headwear::HornedHelm: {
        cairo_move_to(cr, hx - 27, hy + 2);
        cairo_curve_to(cr, hx - 30, hy - 40, hx + 30, hy - 40, hx + 27, hy + 2);
        cairo_line_to(cr, hx + 24, hy - 7);
        cairo_line_to(cr, hx - 24, hy - 7);
        cairo_close_path(cr);
        shadedFill(c, s.headwearColour, hx - 12, hy - 28, 40);
        cairo_fill(cr);
        // The nose guard needs no new source: the fill keeps the helm gradient set, so the same
        // gradient paints it.
        cairo_rectangle(cr, hx - 2.5, hy - 10, 5, 20);
        cairo_fill(cr);
        if (s.headwear == Headwear::HornedHelm) {
            for (int side : {-1, 1}) {
                cairo_move_to(cr, hx + side * 22, hy - 20);
                // Each horn is a crescent curving up and out from the helm's side to a tip 54
                // above the centre, in a fixed bone colour.
                cairo_curve_to(cr, hx + side * 40, hy - 24, hx + side * 46, hy - 40, hx + side * 40, hy - 54);
                cairo_curve_to(cr, hx + side * 38, hy - 40, hx + side * 30, hy - 32, hx + side * 20, hy - 30);
                cairo_close_path(cr);
                c.setColour({0.75, 0.7, 0.6});
                cairo_fill(cr);
            }
        }
        break;
    }
    case Headwear::Crown:
    case Headwear::Circlet: {
        // Peaks reach the full height and dips 0.4 of it. A crown's points reach y 16 with dips at
        // 26.8; a circlet's peaks reach y 29. The band spans y 34 to 40, with a blue gem at its
        // middle. Both use a fixed gold instead of headwearColour.
        double top = s.headwear == Headwear::Crown ? 18 : 5;
        cairo_move_to(cr, hx - 22, hy - 20);
        cairo_line_to(cr, hx - 22, hy - 20 - top);
        cairo_line_to(cr, hx - 11, hy - 20 - top * 0.4);
        cairo_line_to(cr, hx, hy - 20 - top);
        cairo_line_to(cr, hx + 11, hy - 20 - top * 0.4);
        cairo_line_to(cr, hx + 22, hy - 20 - top);
        cairo_line_to(cr, hx + 22, hy - 20);
        cairo_line_to(cr, hx + 22, hy - 14);
        cairo_line_to(cr, hx - 22, hy - 14);
        cairo_close_path(cr);
        shadedFill(c, {0.85, 0.68, 0.28}, hx - 10, hy - 30, 30);
        cairo_fill(cr);
        cairo_arc(cr, hx, hy - 17, 2.5, 0, 2 * M_PI);
        c.setColour({0.3, 0.5, 1.0});
        cairo_fill(cr);
        break;
    }
    case Headwear::Hat: {
        // The brim ellipse is filled first, then the dome is drawn over it.
        ellipse(cr, hx, hy - 22, 36, 8);
        shadedFill(c, s.headwearColour, hx - 10, hy - 26, 40);
        cairo_fill(cr);
        cairo_move_to(cr, hx - 20, hy - 22);
        cairo_curve_to(cr, hx - 20, hy - 46, hx + 20, hy - 46, hx + 20, hy - 22);
        cairo_close_path(cr);
        shadedFill(c, s.headwearColour, hx - 10, hy - 40, 30);
        cairo_fill(cr);
        break;
    }
    case Headwear::Hood: {
        // The hood's rim over the brow.
        cairo_move_to(cr, hx - 30, hy + 10);
        cairo_curve_to(cr, hx - 32, hy - 36, hx + 32, hy - 36, hx + 30, hy + 10);
        cairo_curve_to(cr, hx + 26, hy - 24, hx - 26, hy - 24, hx - 30, hy + 10);
        cairo_close_path(cr);
        shadedFill(c, scale(s.headwearColour, 1.1), hx - 10, hy - 30, 40);
        cairo_fill(cr);
        break;
    }
    default:
        break;
    }
    // These come after every shape, so the darkening and the bronze border cover the whole
    // portrait.
    c.vignette(0.45);
    c.bevelFrame(0, 0, 120, 120, 2, scale(theme::kBronze, 1.2), scale(theme::kBronze, 0.35));
}

// The table is built anew on each call. Values are matched to PortraitSpec fields by position, so
// an entry that stops after `female` keeps the defaults for goblin, glowingEyes and
// headwearColour. Inserting a field into PortraitSpec would shift every entry.
std::vector<PortraitSpec> portraits() {
    const Rgb fair{0.88, 0.7, 0.58}, tan{0.75, 0.55, 0.4}, dark{0.5, 0.34, 0.24}, pale{0.8, 0.8, 0.85};
    return {
        {"elder.bmp", fair, {0.85, 0.85, 0.82}, Hair::Long, Beard::Long, Headwear::None, {0.35, 0.3, 0.45}, {0.35, 0.3, 0.2}, {0.3, 0.4, 0.55}, 0.9, false},
        {"smith.bmp", tan, {0.2, 0.12, 0.08}, Hair::None, Beard::Short, Headwear::None, {0.4, 0.28, 0.16}, {0.55, 0.25, 0.08}, {0.25, 0.18, 0.1}, 0.5, false},
        {"merchant.bmp", tan, {0.25, 0.15, 0.08}, Hair::Short, Beard::Moustache, Headwear::Hat, {0.45, 0.1, 0.3}, {0.4, 0.32, 0.15}, {0.25, 0.2, 0.1}, 0.4, false, false, false, {0.5, 0.15, 0.35}},
        {"innkeeper.bmp", fair, {0.6, 0.22, 0.08}, Hair::Bun, Beard::None, Headwear::None, {0.3, 0.45, 0.25}, {0.5, 0.35, 0.15}, {0.3, 0.45, 0.25}, 0.3, true},
        {"captain.bmp", fair, {0.3, 0.2, 0.1}, Hair::Short, Beard::Stubble, Headwear::Helm, {0.25, 0.3, 0.55}, {0.3, 0.3, 0.35}, {0.3, 0.35, 0.45}, 0.5, false, false, false, {0.55, 0.55, 0.6}},
        {"priestess.bmp", fair, {0.9, 0.8, 0.5}, Hair::Long, Beard::None, Headwear::Circlet, {0.85, 0.82, 0.75}, {0.45, 0.45, 0.6}, {0.3, 0.5, 0.7}, 0.2, true},
        {"witch.bmp", {0.7, 0.72, 0.6}, {0.6, 0.6, 0.58}, Hair::Wild, Beard::None, Headwear::Hood, {0.15, 0.22, 0.12}, {0.2, 0.35, 0.15}, {0.5, 0.8, 0.2}, 0.8, true, false, false, {0.12, 0.18, 0.1}},
        {"hunter.bmp", tan, {0.35, 0.22, 0.1}, Hair::Short, Beard::Stubble, Headwear::Hood, {0.3, 0.25, 0.15}, {0.2, 0.3, 0.15}, {0.3, 0.25, 0.12}, 0.35, false, false, false, {0.2, 0.32, 0.15}},
        {"goblin.bmp", {0.4, 0.58, 0.25}, {0.1, 0.1, 0.1}, Hair::None, Beard::None, Headwear::None, {0.4, 0.25, 0.12}, {0.35, 0.15, 0.08}, {0.9, 0.1, 0.1}, 0.6, false, true},
        {"wraith.bmp", {0.1, 0.08, 0.1}, {0.1, 0.1, 0.1}, Hair::None, Beard::None, Headwear::HornedHelm, {0.25, 0.03, 0.05}, {0.3, 0.05, 0.05}, {1.0, 0.2, 0.1}, 0.0, false, false, true, {0.22, 0.2, 0.25}},
        {"king.bmp", pale, {0.75, 0.78, 0.85}, Hair::Long, Beard::Long, Headwear::Crown, {0.3, 0.35, 0.6}, {0.2, 0.3, 0.5}, {0.6, 0.8, 1.0}, 0.7, false, false, true},
        {"girl.bmp", dark, {0.1, 0.06, 0.04}, Hair::Long, Beard::None, Headwear::None, {0.55, 0.15, 0.12}, {0.3, 0.2, 0.3}, {0.2, 0.12, 0.06}, 0.0, true},
    };
}

} // namespace

// The job draws each portrait on its own 120 × 120 canvas, in table order, with seed 6000 + index:
// elder gets 6000 and girl 6011. Reordering or inserting entries changes the noise of every later
// portrait. A failed write throws, naming the file, and no further portraits are drawn.
void addPortraitJobs(std::vector<Job>& jobs) {
    jobs.push_back({"portraits", 1.5, [](const Context& ctx) {
        uint32_t seed = 6000;
        for (const PortraitSpec& p : portraits()) {
            Canvas c(120, 120);
            drawPortrait(c, p, seed++);
            if (!c.saveBmp(ctx.path(std::string("portraits/") + p.file))) throw std::runtime_error(std::string("cannot write portraits/") + p.file);
        }
    }});
}

} // namespace tv::assets
