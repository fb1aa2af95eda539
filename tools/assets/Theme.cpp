/*
 * Draws the shared interface pieces onto a Canvas, mixing Canvas helpers with raw cairo calls on
 * c.cr() and the colour constants of Theme.h. panel builds a whole background and shapedPanel
 * paints over it, while title, caption, well and rule draw into a region of an existing canvas.
 * button treats the entire canvas as one button and overwrites all of it. The direct cairo drawing
 * in shapedPanel, well and rule, and the sheen in button, sits between cairo_save and
 * cairo_restore, so source, fill rule and antialias changes stay local.
 */
#include "Theme.h"

#include "Rng.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace tv::assets::theme {

void panel(Canvas& c, uint32_t seed, bool framed, Rgb base) {
    c.fill(base);
    c.stoneTexture(0, 0, c.width(), c.height(), base, seed, 0.7);
    c.vignette(0.75);
    // Vines are added only on canvases of at least 200 × 140. Their length is 22% of the shorter
    // side, and smaller framed panels get just the frame.
    if (framed && c.width() >= 200 && c.height() >= 140) {
        // Thorned vines creeping in from the lower corners.
        const double len = std::min(c.width(), c.height()) * 0.22;
        const Rgb vine{0.2, 0.09, 0.06};
        paintThorns(c, 6, c.height() - 6, len, -0.75, 3.5, seed + 1, vine);
        paintThorns(c, c.width() - 6, c.height() - 6, len, -2.4, 3.5, seed + 2, vine);
    }
    // The frame is drawn after the vines, so it covers their roots at the border.
    if (framed) c.ornateFrame(0, 0, c.width(), c.height(), kBronze);
}

void shapedPanel(Canvas& c, uint32_t seed, Rgb base) {
    panel(c, seed, true, base);
    // White outside rounded corners: transparent when the screen is shaped.
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The path holds the full rectangle plus the rounded rectangle. With even-odd filling only the
    // region between them, the four corners, is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    c.roundedRect(0, 0, c.width(), c.height(), 9);
    // With antialiasing off, corner pixels come out pure white or untouched, never a grey blend.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

void title(Canvas& c, const std::string& text, double x, double y, double w, double h, double points) {
    TextStyle s;
    s.wrap = false;
    // Shrink until the title fits its box on one line.
    for (; points > 6; points -= 0.5) {
        s.font = "DejaVu Serif Condensed Bold " + std::to_string(points);
        s.letterSpacing = points / 14.0;
        double tw, th;
        c.measure(text, s, 0, tw, th);
        if (tw <= w - points / 2.5 && th <= h + points * 0.3) break;
    }
    // The font is set again because a loop that ends on the size limit leaves points at 6 while
    // the font still names 6.5.
    s.font = "DejaVu Serif Condensed Bold " + std::to_string(points);
    s.colour = kGold;
    s.outline = std::max(1.0, points / 12.0);
    s.glow = points / 5.0;
    s.glowColour = kEmber;
    s.shadow = std::max(1.0, points / 10.0);
    s.letterSpacing = points / 14.0;
    c.text(text, x, y, w, h, s);
}

void caption(Canvas& c, const std::string& text, double x, double y, double w, double h, double points, Align align, Rgb colour) {
    TextStyle s;
    s.font = "DejaVu Sans Bold " + std::to_string(points);
    s.colour = colour;
    s.align = align;
    s.shadow = 1;
    s.outline = 0.8;
    c.text(text, x, y, w, h, s);
}

void well(Canvas& c, double x, double y, double w, double h, Rgb inside) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Three layers, each overdrawing the inside of the last: a 3 px translucent black margin, a 2
    // px bevel, then the interior colour.
    cairo_rectangle(cr, x - 3, y - 3, w + 6, h + 6);
    c.setColour({0, 0, 0}, 0.55);
    cairo_fill(cr);
    c.bevelFrame(x - 2, y - 2, w + 4, h + 4, 2, {0.04, 0.03, 0.02}, scale(kBronze, 0.8));
    cairo_rectangle(cr, x, y, w, h);
    c.setColour(inside);
    cairo_fill(cr);
    cairo_restore(cr);
}

void rule(Canvas& c, double x, double y, double w) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // A horizontal gradient from transparent bronze at the ends to opaque gold in the middle,
    // filled as a 1.5 px bar centred on y.
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, kBronze.r, kBronze.g, kBronze.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, kGold.r, kGold.g, kGold.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, kBronze.r, kBronze.g, kBronze.b, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y - 0.75, w, 1.5);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    double cx = x + w / 2;
    // A diamond of 4 px half-size at the midpoint. cairo_fill_preserve keeps its path so the dark
    // outline can be stroked.
    cairo_move_to(cr, cx, y - 4);
    cairo_line_to(cr, cx + 4, y);
    cairo_line_to(cr, cx, y + 4);
    cairo_line_to(cr, cx - 4, y);
    cairo_close_path(cr);
    c.setColour(kGold);
    cairo_fill_preserve(cr);
    c.setColour({0.1, 0.05, 0.0});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void button(Canvas& c, const std::string& label, bool pressed, double points, Rgb accent) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // Hashes the label (×31 per byte, wrapping in uint32_t), so a given label always gets the same
    // stone pattern and different labels usually differ.
    uint32_t seed = 0;
    for (char ch : label) seed = seed * 31 + uint8_t(ch);
    // Body: carved dark stone, a little lighter in the middle.
    Rgb body = pressed ? Rgb{0.14, 0.10, 0.09} : Rgb{0.26, 0.23, 0.21};
    c.fill(body);
    c.stoneTexture(0, 0, int(w), int(h), body, seed, 0.55);
    cairo_save(cr);
    // The released sheen is light at the top and dark at the bottom. The pressed one is dark at
    // the top with a faint ember tint at the bottom.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, 0, h);
    if (pressed) {
        cairo_pattern_add_color_stop_rgba(sheen, 0, 0, 0, 0, 0.55);
        cairo_pattern_add_color_stop_rgba(sheen, 0.45, 0, 0, 0, 0.0);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 0.5, 0.1, 0.0, 0.18);
    } else {
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 0.95, 0.85, 0.16);
        cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 0, 0, 0, 0.35);
    }
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
    // Rim: bronze bevel, raised when released, sunken when pressed.
    double rim = h >= 40 ? 4 : (h >= 26 ? 3 : 2);
    Rgb light = mix(accent, {1, 0.9, 0.6}, 0.45), dark = scale(accent, 0.3);
    c.setColour({0.02, 0.01, 0.0});
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Pressing swaps the two bevel colours and dims the light one to 70%, which inverts the bevel.
    if (pressed) c.bevelFrame(1, 1, w - 2, h - 2, rim, dark, scale(light, 0.7));
    else c.bevelFrame(1, 1, w - 2, h - 2, rim, light, dark);
    c.setColour({0.02, 0.01, 0.0}, 0.9);
    cairo_rectangle(cr, rim + 1.5, rim + 1.5, w - 2 * rim - 3, h - 2 * rim - 3);
    cairo_stroke(cr);
    // Label.
    TextStyle s;
    // Buttons 40 px or taller use the serif face, and smaller ones use condensed sans.
    bool serif = h >= 40;
    s.font = std::string(serif ? "DejaVu Serif Condensed Bold " : "DejaVu Sans Condensed Bold ") + std::to_string(points);
    s.wrap = false;
    s.colour = pressed ? Rgb{1.0, 0.72, 0.35} : kParchment;
    s.outline = points >= 12 ? 1.4 : 0.9;
    s.shadow = pressed ? 0 : (points >= 12 ? 2 : 1);
    if (pressed) { s.glow = points / 4.0; s.glowColour = kEmber; }
    // The pressed label moves 1.5 px down and right and drops its shadow, so it reads as pushed
    // in.
    double off = pressed ? 1.5 : 0;
    c.text(label, off, off, w, h, s);
}

} // namespace tv::assets::theme
