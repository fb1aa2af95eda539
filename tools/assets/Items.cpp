// Item pictures (item/<n>.bmp, 145 x 129) and templates (tpl/<n>.tpl) for every real item
// of the catalogue: the picture is chosen by the item's place in the table and its name.
#include "Generator.h"
#include "Rng.h"
#include "Theme.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace tv::assets {

namespace {

// Draws every real catalogue item as a 145 by 129 cairo picture and writes a three-line text
// template beside it. addItemJobs creates two jobs that split the catalogue by even and odd index;
// each keeps only items isRealItem accepts, calls drawItem, saves item/<n>.bmp, then writes
// tpl/<n>.tpl from the picture name, item name and describe's text. drawItem paints the
// background, picks an Icon with iconFor (index ranges first, then words in the name, then stats),
// derives a metal colour from the name and passes control to one shape routine. The shape routines
// share one convention: build a cairo path, fill it with fill_preserve, then call outline, which
// strokes and clears it.
constexpr int kW = 145, kH = 129;

// One value per picture shape; iconFor picks it, and drawItem, drawSmall and describe branch on
// it.
enum class Icon {
    Empty, HealthPotion, ManaPotion, Charm, Book, Sword, Dagger, Axe, Mace, Spear, Bow, Staff, Helm, Hood, Circlet,
    Armour, Robe, Shield, Gloves, Boots, Ring, Amulet, Cloak, Belt, Pelt, Key, Map, Letter, Gem, Torch, Rope, Herb,
    Trophy, Flask, Lantern, Lockpick, Bread, Ale, Crown, Rune, Egg, Fist, Spell, Coin
};

// Each char goes through uint8_t so bytes above 127 never reach tolower as negative values.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

// The first matching test wins and matching is by substring, so order decides ties. For example,
// "Thornblade" hits "blade" and becomes Sword, "Skull Key" becomes Key because keys are tested
// before trophy words, and "Horned Helm" becomes Helm before "horn" is checked.
Icon iconFor(const CatalogueItem& it) {
    const std::string n = lower(it.name);
    auto has = [&](std::initializer_list<const char*> words) {
        for (const char* w : words) if (n.find(w) != std::string::npos) return true;
        return false;
    };
    // Fixed index ranges take priority over names; index 27 and everything from 37 to 120 fall
    // through to the word tests.
    if (it.index == 0) return Icon::Empty;
    if (it.index >= 19 && it.index <= 22) return Icon::HealthPotion;
    if (it.index >= 23 && it.index <= 26) return Icon::ManaPotion;
    if (it.index >= 28 && it.index <= 36) return Icon::Book;
    if (it.index == 121) return Icon::Fist;
    if (it.index >= 122) return Icon::Spell;
    if (has({"crossbow", "bow"})) return Icon::Bow;
    if (has({"dagger", "knife", "dirk"})) return Icon::Dagger;
    if (has({"axe", "cleaver"})) return Icon::Axe;
    if (has({"mace", "hammer", "club", "flail", "maul"})) return Icon::Mace;
    if (has({"spear", "halberd", "pike", "lance", "trident"})) return Icon::Spear;
    if (has({"staff", "wand", "rod"})) return Icon::Staff;
    if (has({"sword", "blade", "sabre", "saber", "scimitar", "katana"})) return Icon::Sword;
    // Shields are tested before helms, so any name containing both kinds of word is drawn as a
    // shield.
    if (has({"shield", "buckler", "heater", "aegis"})) return Icon::Shield;
    // "crown" wins over "circlet" and "tiara" within this group, giving a separate Crown picture.
    if (has({"circlet", "crown", "tiara"})) return has({"crown"}) ? Icon::Crown : Icon::Circlet;
    if (has({"hood", "cowl"})) return Icon::Hood;
    if (has({"helm", "cap", "hat", "coif"})) return Icon::Helm;
    // Boot words come before the armour words, so "Plate Greaves" and "Leather Boots" are drawn as
    // boots.
    if (has({"boot", "greave", "shoe", "sandal", "slipper", "sabaton"})) return Icon::Boots;
    if (has({"robe", "vestment"})) return Icon::Robe;
    if (has({"pelt", "hide", "fur"})) return Icon::Pelt;
    // Robes and pelts are tested earlier, so "Robe of the Magi" and "Troll Hide" keep their own
    // shapes here.
    if (has({"mail", "armour", "armor", "plate", "vest", "leather", "cuirass", "tunic", "brigandine"})) return Icon::Armour;
    if (has({"glove", "gauntlet", "bracer", "vambrace"})) return Icon::Gloves;
    if (has({"ring"})) return Icon::Ring;
    if (has({"amulet", "necklace", "pendant", "talisman"})) return Icon::Amulet;
    if (has({"charm", "token", "idol", "totem"})) return Icon::Charm;
    if (has({"cloak", "cape", "mantle"})) return Icon::Cloak;
    if (has({"belt", "girdle", "sash"})) return Icon::Belt;
    if (has({"key"})) return Icon::Key;
    if (has({"map", "chart"})) return Icon::Map;
    if (has({"letter", "scroll", "note", "deed", "parchment"})) return Icon::Letter;
    if (has({"ruby", "sapphire", "emerald", "gem", "diamond", "jewel", "crystal", "pearl", "amethyst", "moonstone", "heart of"})) return Icon::Gem;
    if (has({"torch"})) return Icon::Torch;
    if (has({"rope"})) return Icon::Rope;
    if (has({"herb", "shade", "flower", "root", "mushroom", "leaf", "moss"})) return Icon::Herb;
    if (has({"ear", "fang", "tooth", "claw", "horn", "skull", "bone", "dust", "eye"})) return Icon::Trophy;
    if (has({"water", "potion", "vial", "flask", "elixir", "oil", "poison"})) return Icon::Flask;
    if (has({"lantern", "lamp", "candle"})) return Icon::Lantern;
    if (has({"lockpick", "pick", "tool"})) return Icon::Lockpick;
    if (has({"bread", "meat", "cheese", "apple", "food", "ration"})) return Icon::Bread;
    if (has({"ale", "wine", "mead", "beer"})) return Icon::Ale;
    if (has({"rune", "sigil", "glyph", "stone"})) return Icon::Rune;
    if (has({"egg"})) return Icon::Egg;
    if (has({"coin", "gold", "jade", "purse"})) return Icon::Coin;
    // Names with no known word fall back on stats: a weapon-like potency with delay gives a sword,
    // any defence gives armour, and anything else a charm.
    if (it.potency > 0 && it.delay > 0) return Icon::Sword;
    if (it.defence > 0) return Icon::Armour;
    return Icon::Charm;
}

// Element colour of a spell or book, from its name.
Rgb elementColour(const std::string& name) {
    const std::string n = lower(name);
    auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
    if (has("fire") || has("flame") || has("meteor") || has("ember")) return {1.0, 0.42, 0.08};
    if (has("frost") || has("ice") || has("cold")) return {0.45, 0.8, 1.0};
    if (has("light") && !has("holy")) return {0.7, 0.75, 1.0};
    if (has("storm") || has("thunder") || has("shock")) return {0.7, 0.75, 1.0};
    if (has("heal") || (has("life") && !has("drain"))) return {0.4, 1.0, 0.45};
    if (has("drain") || has("shadow") || has("dark")) return {0.6, 0.2, 0.85};
    if (has("blood") || has("pact")) return {0.85, 0.05, 0.08};
    if (has("stone") || has("earth") || has("fist")) return {0.7, 0.55, 0.3};
    if (has("holy") || has("divine") || has("sun")) return {1.0, 0.9, 0.5};
    return {0.6, 0.5, 1.0};
}

// Sets a linear gradient between the two points as the source: a highlight at 1.5 times the base
// (capped at 1), the base at 0.45, a drop to 0.55 times by 0.55 for a hard ridge, then 0.9 times
// at the end. It only sets the source; the caller fills.
void metalFill(Canvas& c, double x0, double y0, double x1, double y1, Rgb base) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, std::min(1.0, base.r * 1.5), std::min(1.0, base.g * 1.5), std::min(1.0, base.b * 1.5));
    cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r * 0.55, base.g * 0.55, base.b * 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, base.r * 0.9, base.g * 0.9, base.b * 0.9);
    cairo_set_source(c.cr(), p);
    // cairo_set_source keeps its own reference, so the pattern can be released at once.
    cairo_pattern_destroy(p);
}

// cairo_stroke clears the path, so callers that also fill use cairo_fill_preserve first and call
// this last.
void outline(Canvas& c, double width = 1.6) {
    cairo_t* cr = c.cr();
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.setColour({0.03, 0.02, 0.01});
    cairo_stroke(cr);
}

// A radial fade from alpha a at the centre to 0 at radius r, filled at once. cairo_arc would join
// any open current point with a line, so this is called only with no open path, and it leaves none
// behind.
void glowAt(Canvas& c, double x, double y, double r, Rgb col, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(c.cr(), g);
    cairo_arc(c.cr(), x, y, r, 0, 2 * M_PI);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
}

// size runs from 0 to 1 for the potion tiers, giving a bottle radius of 22 to 28; for index 21,
// (21 - 19) / 3 gives size 0.67 and r 26.
void drawPotion(Canvas& c, Rgb liquid, double size) {
    cairo_t* cr = c.cr();
    double cx = 72, cy = 82, r = 22 + size * 6;
    glowAt(c, cx, cy, r * 1.9, liquid, 0.35);
    // Bottle body, neck and cork.
    cairo_new_path(cr);
    // The arc stops 0.45 radians short of the top on each side, leaving an opening that the two
    // neck lines join at 14 pixels wide and 16 above the circle.
    cairo_arc(cr, cx, cy, r, -M_PI / 2 + 0.45, 3 * M_PI / 2 - 0.45);
    cairo_line_to(cr, cx - 7, cy - r - 16);
    cairo_line_to(cr, cx + 7, cy - r - 16);
    cairo_close_path(cr);
    cairo_pattern_t* glass = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, 2, cx, cy, r * 1.2);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.9, 0.95, 1.0, 0.5);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.3, 0.35, 0.4, 0.35);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    outline(c, 2);
    // Liquid.
    cairo_save(cr);
    // The clip to the inner circle is undone by the restore below, so only the liquid is confined.
    cairo_arc(cr, cx, cy, r - 3, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_pattern_t* liq = cairo_pattern_create_linear(0, cy - r * 0.3, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(liq, 0, std::min(1.0, liquid.r * 1.3 + 0.1), std::min(1.0, liquid.g * 1.3 + 0.1), std::min(1.0, liquid.b * 1.3 + 0.1));
    cairo_pattern_add_color_stop_rgb(liq, 1, liquid.r * 0.4, liquid.g * 0.4, liquid.b * 0.4);
    // The liquid starts 0.3 r above the centre, leaving the top of the bottle empty glass.
    cairo_rectangle(cr, cx - r, cy - r * 0.3, 2 * r, 2 * r);
    cairo_set_source(cr, liq);
    cairo_fill(cr);
    cairo_pattern_destroy(liq);
    cairo_restore(cr);
    // Highlight and cork.
    cairo_arc(cr, cx - r * 0.45, cy - r * 0.35, r * 0.18, 0, 2 * M_PI);
    c.setColour({1, 1, 1}, 0.55);
    cairo_fill(cr);
    // The cork spans from cy - r - 24 to cy - r - 14, overlapping the neck top by 2 pixels.
    cairo_rectangle(cr, cx - 6, cy - r - 24, 12, 10);
    c.setColour({0.55, 0.38, 0.2});
    cairo_fill_preserve(cr);
    outline(c);
}

// All shapes after the translate are relative to the book's centre at (72, 80), with a slight turn
// of -0.12 radians.
void drawBook(Canvas& c, Rgb cover, Rgb sigil) {
    cairo_t* cr = c.cr();
    glowAt(c, 72, 80, 55, sigil, 0.25);
    // Pages (thickness) then the cover, slightly turned.
    cairo_save(cr);
    cairo_translate(cr, 72, 80);
    cairo_rotate(cr, -0.12);
    // The page block is the same size as the cover but shifted 6 right and 4 down, and is drawn
    // first so it shows as the thickness behind it.
    cairo_rectangle(cr, -30, -36, 64, 76);
    c.setColour({0.88, 0.82, 0.66});
    cairo_fill_preserve(cr);
    outline(c);
    cairo_rectangle(cr, -36, -40, 64, 76);
    c.setColour(cover);
    cairo_fill_preserve(cr);
    outline(c, 2);
    // A 9-wide strip at 0.55 brightness along the left edge forms the spine.
    cairo_rectangle(cr, -36, -40, 9, 76);
    c.setColour(scale(cover, 0.55));
    cairo_fill(cr);
    // Gold corners and a glowing sigil.
    c.setColour({0.85, 0.68, 0.3});
    // Four triangles with legs 10 long; the left pair starts at x = -27, the spine's inner edge,
    // rather than at the cover's edge.
    for (int sx : {0, 1})
        for (int sy : {0, 1}) {
            cairo_move_to(cr, sx ? 28 : -27, sy ? 36 : -40);
            cairo_line_to(cr, sx ? 18 : -17, sy ? 36 : -40);
            cairo_line_to(cr, sx ? 28 : -27, sy ? 26 : -30);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    cairo_arc(cr, 0, -2, 15, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2.2);
    c.setColour(sigil);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // A step of 4 pi / 5 visits every second of five points, tracing a pentagram of radius 13
        // inside the ring of 15.
        double a = -M_PI / 2 + i * 4 * M_PI / 5;
        if (i == 0) cairo_move_to(cr, 13 * std::cos(a), -2 + 13 * std::sin(a));
        else cairo_line_to(cr, 13 * std::cos(a), -2 + 13 * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws a blade along the negative y axis, then turned 45 degrees so the tip points up-left. With
// length 76 the half is 38: the blade runs from y 13.3 to the tip at -42, the guard sits at 13.3,
// the grip is 16.72 long and the pommel is centred at 39.02.
void drawBlade(Canvas& c, double length, double width, Rgb metal, bool curved, bool magical) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 72, 76);
    cairo_rotate(cr, -M_PI / 4);
    double half = length / 2;
    // The glow is painted before the blade so it sits behind it.
    if (magical) glowAt(c, 0, -half * 0.2, length * 0.6, {0.5, 0.7, 1.0}, 0.35);
    // Blade.
    cairo_move_to(cr, -width / 2, half * 0.35);
    cairo_line_to(cr, -width / 2, -half + width);
    // The curved tip swings past the centre line to the right, ending 6 above the half length
    // instead of 4.
    if (curved) cairo_curve_to(cr, -width / 2, -half, width, -half - 4, width / 2, -half - 6);
    else cairo_line_to(cr, 0, -half - 4);
    cairo_line_to(cr, width / 2, -half + width);
    cairo_line_to(cr, width / 2, half * 0.35);
    cairo_close_path(cr);
    metalFill(c, -width / 2, 0, width / 2, 0, metal);
    cairo_fill_preserve(cr);
    outline(c);
    // A thin translucent white line down the middle gives the blade a ridge highlight.
    cairo_move_to(cr, 0, half * 0.3);
    cairo_line_to(cr, 0, -half + width);
    c.setColour({1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Guard, grip, pommel.
    cairo_rectangle(cr, -width * 1.6 - 4, half * 0.35, width * 3.2 + 8, 6);
    metalFill(c, 0, half * 0.35, 0, half * 0.35 + 6, {0.75, 0.6, 0.3});
    cairo_fill_preserve(cr);
    outline(c);
    cairo_rectangle(cr, -3.5, half * 0.35 + 6, 7, length * 0.22);
    c.setColour({0.35, 0.2, 0.1});
    cairo_fill_preserve(cr);
    outline(c);
    cairo_arc(cr, 0, half * 0.35 + 9 + length * 0.22, 5, 0, 2 * M_PI);
    metalFill(c, -5, 0, 5, 0, {0.75, 0.6, 0.3});
    cairo_fill_preserve(cr);
    outline(c);
    cairo_restore(cr);
}

// Shaft length depends on kind (96 for spears, 92 for staves, 74 for axes and maces); each head is
// drawn about the shaft's top at y = -len / 2 in the turned frame.
void drawHafted(Canvas& c, Icon kind, Rgb metal) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 72, 74);
    cairo_rotate(cr, -M_PI / 4);
    double len = kind == Icon::Spear ? 96 : kind == Icon::Staff ? 92 : 74;
    cairo_rectangle(cr, -3, -len / 2, 6, len);
    c.setColour(kind == Icon::Staff ? Rgb{0.45, 0.3, 0.17} : Rgb{0.4, 0.26, 0.14});
    cairo_fill_preserve(cr);
    outline(c);
    // The axe blade is one curved shape on the +x side of the shaft.
    if (kind == Icon::Axe) {
        cairo_move_to(cr, 2, -len / 2 + 4);
        cairo_curve_to(cr, 20, -len / 2 - 8, 30, -len / 2 + 8, 28, -len / 2 + 30);
        cairo_curve_to(cr, 20, -len / 2 + 22, 10, -len / 2 + 22, 2, -len / 2 + 22);
        cairo_close_path(cr);
        metalFill(c, 0, -len / 2, 30, -len / 2 + 30, metal);
        cairo_fill_preserve(cr);
        outline(c);
    } else if (kind == Icon::Mace) {
        cairo_arc(cr, 0, -len / 2, 13, 0, 2 * M_PI);
        metalFill(c, -13, -len / 2 - 13, 13, -len / 2 + 13, metal);
        cairo_fill_preserve(cr);
        outline(c);
        // All eight flanges are added to one path and filled together at 0.8 brightness with a
        // thin outline.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            cairo_move_to(cr, 10 * std::cos(a + 0.25), -len / 2 + 10 * std::sin(a + 0.25));
            cairo_line_to(cr, 19 * std::cos(a), -len / 2 + 19 * std::sin(a));
            cairo_line_to(cr, 10 * std::cos(a - 0.25), -len / 2 + 10 * std::sin(a - 0.25));
            cairo_close_path(cr);
        }
        c.setColour(scale(metal, 0.8));
        cairo_fill_preserve(cr);
        outline(c, 1);
    } else if (kind == Icon::Spear) {
        cairo_move_to(cr, 0, -len / 2 - 24);
        cairo_line_to(cr, 7, -len / 2 + 2);
        cairo_line_to(cr, -7, -len / 2 + 2);
        cairo_close_path(cr);
        metalFill(c, -7, 0, 7, 0, metal);
        cairo_fill_preserve(cr);
        outline(c);
    } else if (kind == Icon::Staff) {
        // For staves, metal carries the element colour from elementColour, so the orb and its glow
        // match the name.
        glowAt(c, 0, -len / 2 - 6, 22, metal, 0.8);
        cairo_arc(cr, 0, -len / 2 - 6, 8, 0, 2 * M_PI);
        c.setColour(mix(metal, {1, 1, 1}, 0.4));
        cairo_fill_preserve(cr);
        outline(c);
    }
    cairo_restore(cr);
}

void drawBow(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 72, 74);
    cairo_rotate(cr, -M_PI / 4);
    cairo_move_to(cr, -6, -48);
    cairo_curve_to(cr, 24, -30, 24, 30, -6, 48);
    // The same curve is stroked twice, first 7 wide and dark, then 4.5 wide in wood colour,
    // leaving a dark edge around the limb.
    cairo_set_line_width(cr, 7);
    c.setColour({0.03, 0.02, 0.01});
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    c.setColour({0.5, 0.32, 0.15});
    cairo_stroke(cr);
    cairo_move_to(cr, -6, -48);
    cairo_line_to(cr, -6, 48);
    cairo_set_line_width(cr, 1);
    c.setColour({0.85, 0.82, 0.7});
    cairo_stroke(cr);
    // An arrow across it.
    cairo_move_to(cr, -30, 0);
    cairo_line_to(cr, 34, 0);
    cairo_set_line_width(cr, 2);
    c.setColour({0.45, 0.3, 0.15});
    cairo_stroke(cr);
    cairo_move_to(cr, 40, 0); cairo_line_to(cr, 32, -4); cairo_line_to(cr, 32, 4); cairo_close_path(cr);
    c.setColour({0.7, 0.7, 0.72});
    cairo_fill(cr);
    cairo_move_to(cr, -30, 0); cairo_line_to(cr, -38, -5); cairo_line_to(cr, -26, 0); cairo_line_to(cr, -38, 5); cairo_close_path(cr);
    c.setColour({0.7, 0.15, 0.1});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Hood and Circlet return early with their own shapes; every other kind gets the metal dome.
void drawHelm(Canvas& c, Icon kind, Rgb metal) {
    cairo_t* cr = c.cr();
    double cx = 72, cy = 80;
    if (kind == Icon::Hood) {
        cairo_move_to(cr, cx - 34, cy + 34);
        cairo_curve_to(cr, cx - 36, cy - 20, cx - 10, cy - 42, cx + 4, cy - 40);
        cairo_curve_to(cr, cx + 30, cy - 36, cx + 38, cy, cx + 34, cy + 34);
        cairo_close_path(cr);
        c.setColour(metal);
        cairo_fill_preserve(cr);
        outline(c, 2);
        cairo_move_to(cr, cx - 18, cy + 30);
        cairo_curve_to(cr, cx - 20, cy - 10, cx + 18, cy - 10, cx + 18, cy + 30);
        cairo_close_path(cr);
        c.setColour({0.02, 0.02, 0.02});
        cairo_fill(cr);
        // Two small warm glows inside the dark opening read as eyes.
        glowAt(c, cx - 6, cy + 8, 4, {1, 0.8, 0.3}, 0.9);
        glowAt(c, cx + 6, cy + 8, 4, {1, 0.8, 0.3}, 0.9);
        return;
    }
    if (kind == Icon::Circlet) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The scale is restored before stroking, so the path keeps its flat ellipse while the
        // 6-wide line stays even.
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, 38, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_line_width(cr, 6);
        c.setColour({0.85, 0.7, 0.3});
        cairo_stroke(cr);
        glowAt(c, cx, cy + 14, 12, {0.4, 0.6, 1.0}, 0.9);
        return;
    }
    // Dome with a brow band, nasal guard and cheek plates.
    cairo_move_to(cr, cx - 36, cy + 24);
    cairo_curve_to(cr, cx - 40, cy - 40, cx + 40, cy - 40, cx + 36, cy + 24);
    cairo_line_to(cr, cx + 26, cy + 34);
    cairo_line_to(cr, cx + 16, cy + 4);
    cairo_line_to(cr, cx - 16, cy + 4);
    cairo_line_to(cr, cx - 26, cy + 34);
    cairo_close_path(cr);
    metalFill(c, cx - 36, cy - 30, cx + 36, cy + 30, metal);
    cairo_fill_preserve(cr);
    outline(c, 2);
    // The nasal guard is a 6-wide bar with its own gradient at 0.9 brightness over the opening.
    cairo_rectangle(cr, cx - 3, cy - 2, 6, 26);
    metalFill(c, cx - 3, 0, cx + 3, 0, scale(metal, 0.9));
    cairo_fill_preserve(cr);
    outline(c);
    cairo_move_to(cr, cx - 37, cy - 4);
    cairo_line_to(cr, cx + 37, cy - 4);
    cairo_set_line_width(cr, 4);
    c.setColour({0.7, 0.55, 0.25});
    cairo_stroke(cr);
}

// One torso and sleeve silhouette serves every kind; a Robe extends the hem from cy + 36 to cy +
// 46.
void drawArmour(Canvas& c, Icon kind, Rgb col) {
    cairo_t* cr = c.cr();
    double cx = 72, cy = 78;
    cairo_move_to(cr, cx - 22, cy - 38);
    cairo_line_to(cr, cx - 40, cy - 30);
    cairo_line_to(cr, cx - 44, cy - 4);
    cairo_line_to(cr, cx - 30, cy - 2);
    cairo_line_to(cr, cx - 28, kind == Icon::Robe ? cy + 46 : cy + 36);
    cairo_line_to(cr, cx + 28, kind == Icon::Robe ? cy + 46 : cy + 36);
    cairo_line_to(cr, cx + 30, cy - 2);
    cairo_line_to(cr, cx + 44, cy - 4);
    cairo_line_to(cr, cx + 40, cy - 30);
    cairo_line_to(cr, cx + 22, cy - 38);
    cairo_curve_to(cr, cx + 12, cy - 28, cx - 12, cy - 28, cx - 22, cy - 38);
    cairo_close_path(cr);
    if (kind == Icon::Pelt) {
        c.setColour(col);
        cairo_fill_preserve(cr);
        outline(c, 2);
        // The callback returns early for any pixel whose red or green is more than 0.05 from col,
        // so only the pelt's flat fill is streaked, not the outline or background.
        c.shade(20, 30, 125, 128, [&](int x, int y, double& r, double& g, double& b) {
            if (std::abs(r - col.r) > 0.05 || std::abs(g - col.g) > 0.05) return;
            // Noise is sampled at x / 1.5 but y / 5, so the pattern stretches vertically like fur,
            // and each channel is scaled by 0.7 + 0.6 n.
            double n = valueNoise(x / 1.5, y / 5.0, 77);
            double k = 0.7 + 0.6 * n;
            r *= k; g *= k; b *= k;
        });
        return;
    }
    // Non-pelt kinds get the metallic gradient across the whole silhouette, a centre seam, and a
    // belt with a gold buckle.
    metalFill(c, cx - 44, cy - 38, cx + 44, cy + 38, col);
    cairo_fill_preserve(cr);
    outline(c, 2);
    cairo_move_to(cr, cx, cy - 28);
    cairo_line_to(cr, cx, cy + 34);
    cairo_set_line_width(cr, 1.5);
    c.setColour({0, 0, 0}, 0.4);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 28, cy + 10, 56, 6);
    c.setColour({0.35, 0.22, 0.1});
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 4, cy + 9, 8, 8);
    c.setColour({0.85, 0.7, 0.3});
    cairo_fill(cr);
}

// field fills the inner face, inset about 7 pixels, and rim is the metal edge around it.
void drawShield(Canvas& c, Rgb field, Rgb rim) {
    cairo_t* cr = c.cr();
    double cx = 72, cy = 76;
    cairo_move_to(cr, cx - 36, cy - 40);
    cairo_line_to(cr, cx + 36, cy - 40);
    cairo_curve_to(cr, cx + 38, cy + 8, cx + 20, cy + 34, cx, cy + 46);
    cairo_curve_to(cr, cx - 20, cy + 34, cx - 38, cy + 8, cx - 36, cy - 40);
    cairo_close_path(cr);
    metalFill(c, cx - 36, cy - 40, cx + 36, cy + 40, rim);
    cairo_fill_preserve(cr);
    outline(c, 2);
    cairo_move_to(cr, cx - 29, cy - 33);
    cairo_line_to(cr, cx + 29, cy - 33);
    cairo_curve_to(cr, cx + 30, cy + 5, cx + 16, cy + 27, cx, cy + 37);
    cairo_curve_to(cr, cx - 16, cy + 27, cx - 30, cy + 5, cx - 29, cy - 33);
    cairo_close_path(cr);
    c.setColour(field);
    cairo_fill(cr);
    // A thorned rose device.
    cairo_arc(cr, cx, cy - 4, 9, 0, 2 * M_PI);
    // The gold set here is still the source when the stem is stroked below.
    c.setColour({0.85, 0.7, 0.3});
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + 5);
    cairo_line_to(cr, cx, cy + 26);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Paints the smaller icons; names pick colour variants inside several cases. Every Icon that
// drawItem sends here has a case, so default paints nothing more.
void drawSmall(Canvas& c, Icon kind, const CatalogueItem& it) {
    cairo_t* cr = c.cr();
    double cx = 72, cy = 80;
    switch (kind) {
    case Icon::Gloves:
    case Icon::Fist: {
        // Fists are skin-toned and gloves leather; the palm is followed by four 13-wide fingers
        // spanning the same 52 pixels, and then a cuff.
        Rgb col = kind == Icon::Fist ? Rgb{0.82, 0.62, 0.48} : Rgb{0.45, 0.32, 0.2};
        c.roundedRect(cx - 26, cy - 24, 52, 40, 12);
        c.setColour(col);
        cairo_fill_preserve(cr);
        outline(c, 2);
        for (int i = 0; i < 4; ++i) {
            c.roundedRect(cx - 26 + i * 13, cy - 32, 13, 18, 5);
            c.setColour(scale(col, 1.1));
            cairo_fill_preserve(cr);
            outline(c, 1.4);
        }
        c.roundedRect(cx - 22, cy + 14, 44, 22, 4);
        c.setColour(scale(col, 0.8));
        cairo_fill_preserve(cr);
        outline(c, 1.5);
        break;
    }
    case Icon::Boots: {
        // Two boots 32 pixels apart, each with its foot pointing to +x; the colour comes from
        // material words in the name.
        for (int s : {-1, 1}) {
            double x = cx + s * 16 - 10;
            cairo_move_to(cr, x, cy - 36);
            cairo_line_to(cr, x + 18, cy - 36);
            cairo_line_to(cr, x + 18, cy + 18);
            cairo_line_to(cr, x + 32, cy + 26);
            cairo_line_to(cr, x + 32, cy + 36);
            cairo_line_to(cr, x - 2, cy + 36);
            cairo_close_path(cr);
            const std::string n = lower(it.name);
            auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
            Rgb col = has("iron") || has("plate") || has("steel") || has("sabaton") || has("greave") ? Rgb{0.6, 0.6, 0.65}
                      : has("fur") ? Rgb{0.55, 0.5, 0.44}
                      : has("elven") || has("warden") ? Rgb{0.3, 0.45, 0.25}
                      : has("slipper") || has("sandal") ? Rgb{0.6, 0.45, 0.3} : Rgb{0.45, 0.3, 0.18};
            metalFill(c, x, 0, x + 30, 0, col);
            cairo_fill_preserve(cr);
            outline(c, 1.8);
        }
        break;
    }
    case Icon::Ring:
    case Icon::Amulet:
    case Icon::Charm: {
        // A ring or amulet takes its gem colour from its name with " frost" or " blood" appended,
        // so a name with no element word gets frost blue or blood red; "Silver Ring" turns out
        // pale blue.
        Rgb gem = kind == Icon::Charm ? Rgb{0.3, 0.85, 0.4} : elementColour(it.name + (kind == Icon::Ring ? " frost" : " blood"));
        // Only amulets and charms get the chain line above the gem.
        if (kind == Icon::Amulet || kind == Icon::Charm) {
            cairo_move_to(cr, cx - 30, cy - 40);
            cairo_curve_to(cr, cx - 30, cy, cx + 30, cy, cx + 30, cy - 40);
            cairo_set_line_width(cr, 2);
            c.setColour({0.8, 0.65, 0.3});
            cairo_stroke(cr);
        }
        glowAt(c, cx, cy + 4, 34, gem, 0.45);
        cairo_arc(cr, cx, cy + 4, 20, 0, 2 * M_PI);
        cairo_set_line_width(cr, 7);
        c.setColour({0.85, 0.68, 0.28});
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy - 16, 8, 0, 2 * M_PI);
        c.setColour(gem);
        cairo_fill_preserve(cr);
        outline(c, 1.5);
        break;
    }
    case Icon::Cloak:
    case Icon::Belt: {
        if (kind == Icon::Belt) {
            c.roundedRect(cx - 50, cy - 8, 100, 16, 4);
            c.setColour({0.4, 0.26, 0.14});
            cairo_fill_preserve(cr);
            outline(c, 1.8);
            cairo_rectangle(cr, cx - 12, cy - 12, 24, 24);
            cairo_set_line_width(cr, 4);
            c.setColour({0.85, 0.7, 0.3});
            cairo_stroke(cr);
        } else {
            cairo_move_to(cr, cx - 14, cy - 40);
            cairo_line_to(cr, cx + 14, cy - 40);
            cairo_curve_to(cr, cx + 30, cy, cx + 40, cy + 30, cx + 44, cy + 44);
            cairo_line_to(cr, cx - 44, cy + 44);
            cairo_curve_to(cr, cx - 40, cy + 30, cx - 30, cy, cx - 14, cy - 40);
            cairo_close_path(cr);
            // Elven cloaks are green and all others dark red.
            c.setColour(lower(it.name).find("elven") != std::string::npos ? Rgb{0.2, 0.45, 0.2} : Rgb{0.5, 0.08, 0.06});
            cairo_fill_preserve(cr);
            outline(c, 2);
            cairo_arc(cr, cx, cy - 36, 5, 0, 2 * M_PI);
            c.setColour({0.85, 0.7, 0.3});
            cairo_fill(cr);
        }
        break;
    }
    case Icon::Key: {
        cairo_arc(cr, cx - 22, cy, 14, 0, 2 * M_PI);
        cairo_set_line_width(cr, 6);
        // Silver and skull keys get their own colours; every other key is dull iron.
        Rgb col = lower(it.name).find("silver") != std::string::npos ? Rgb{0.8, 0.82, 0.86}
                  : lower(it.name).find("skull") != std::string::npos ? Rgb{0.85, 0.8, 0.68} : Rgb{0.6, 0.5, 0.4};
        c.setColour(col);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - 8, cy - 3, 50, 6);
        cairo_rectangle(cr, cx + 30, cy + 3, 5, 12);
        cairo_rectangle(cr, cx + 38, cy + 3, 5, 9);
        cairo_fill(cr);
        break;
    }
    case Icon::Map:
    case Icon::Letter: {
        cairo_rectangle(cr, cx - 40, cy - 30, 80, 62);
        c.setColour({0.85, 0.78, 0.6});
        cairo_fill_preserve(cr);
        outline(c, 1.5);
        cairo_set_line_width(cr, 1.2);
        if (kind == Icon::Map) {
            cairo_move_to(cr, cx - 30, cy + 18);
            cairo_curve_to(cr, cx - 10, cy - 10, cx + 5, cy + 20, cx + 28, cy - 18);
            c.setColour({0.6, 0.15, 0.1});
            cairo_stroke(cr);
            cairo_move_to(cr, cx + 22, cy - 24); cairo_line_to(cr, cx + 34, cy - 12);
            cairo_move_to(cr, cx + 34, cy - 24); cairo_line_to(cr, cx + 22, cy - 12);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        } else {
            for (int i = 0; i < 6; ++i) {
                cairo_move_to(cr, cx - 32, cy - 20 + i * 9);
                // Line lengths cycle through three widths via i % 3 so the writing looks ragged.
                cairo_line_to(cr, cx + 30 - (i % 3) * 8, cy - 20 + i * 9);
            }
            c.setColour({0.3, 0.22, 0.15});
            cairo_stroke(cr);
            cairo_arc(cr, cx + 24, cy + 22, 8, 0, 2 * M_PI);
            c.setColour({0.7, 0.08, 0.05});
            cairo_fill(cr);
        }
        break;
    }
    case Icon::Gem:
    case Icon::Egg:
    case Icon::Rune: {
        std::string n = lower(it.name);
        // Gem names pick ruby, sapphire or emerald colours first; otherwise eggs are reddish and
        // runes and other gems violet.
        Rgb col = n.find("ruby") != std::string::npos ? Rgb{0.9, 0.1, 0.15}
                  : n.find("sapphire") != std::string::npos ? Rgb{0.15, 0.3, 0.95}
                  : n.find("emerald") != std::string::npos ? Rgb{0.1, 0.8, 0.3}
                  : kind == Icon::Egg ? Rgb{0.7, 0.25, 0.15} : Rgb{0.6, 0.5, 0.9};
        glowAt(c, cx, cy, 40, col, 0.5);
        if (kind == Icon::Egg) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 0.8, 1.0);
            cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
            cairo_restore(cr);
            c.setColour(col);
            cairo_fill_preserve(cr);
            outline(c, 2);
        } else if (kind == Icon::Rune) {
            c.roundedRect(cx - 26, cy - 32, 52, 64, 10);
            c.setColour({0.4, 0.38, 0.36});
            cairo_fill_preserve(cr);
            outline(c, 2);
            cairo_move_to(cr, cx, cy - 22); cairo_line_to(cr, cx, cy + 22);
            cairo_move_to(cr, cx, cy - 8); cairo_line_to(cr, cx + 14, cy - 20);
            cairo_move_to(cr, cx, cy + 2); cairo_line_to(cr, cx - 14, cy - 10);
            cairo_set_line_width(cr, 3.5);
            c.setColour(col);
            cairo_stroke(cr);
        } else {
            // A six-point gem outline; the thin white lines below mark its facets.
            const double px[6] = {0, 24, 16, 0, -16, -24}, py[6] = {-26, -8, 24, 30, 24, -8};
            cairo_move_to(cr, cx + px[0], cy + py[0]);
            for (int i = 1; i < 6; ++i) cairo_line_to(cr, cx + px[i], cy + py[i]);
            cairo_close_path(cr);
            c.setColour(col);
            cairo_fill_preserve(cr);
            outline(c, 2);
            cairo_move_to(cr, cx, cy - 26); cairo_line_to(cr, cx - 8, cy); cairo_line_to(cr, cx, cy + 30);
            cairo_move_to(cr, cx - 24, cy - 8); cairo_line_to(cr, cx + 24, cy - 8);
            c.setColour({1, 1, 1}, 0.45);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        break;
    }
    case Icon::Torch:
    case Icon::Lantern: {
        // Torch and lantern share the warm glow and the flame drawn after this branch.
        glowAt(c, cx, cy - 22, 40, {1, 0.6, 0.15}, 0.55);
        if (kind == Icon::Torch) {
            cairo_rectangle(cr, cx - 4, cy - 14, 8, 56);
            c.setColour({0.4, 0.25, 0.12});
            cairo_fill_preserve(cr);
            outline(c);
        } else {
            c.roundedRect(cx - 16, cy - 30, 32, 46, 6);
            c.setColour({0.3, 0.3, 0.3});
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, cx, cy - 46);
        cairo_curve_to(cr, cx + 14, cy - 26, cx + 10, cy - 14, cx, cy - 10);
        cairo_curve_to(cr, cx - 10, cy - 14, cx - 14, cy - 26, cx, cy - 46);
        c.setColour({1, 0.75, 0.25});
        cairo_fill(cr);
        break;
    }
    case Icon::Rope: {
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy + 4);
            cairo_scale(cr, 1, 0.55);
            cairo_arc(cr, 0, -i * 9, 34 - i * 2, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_line_width(cr, 7);
            c.setColour({0.55, 0.42, 0.25});
            cairo_stroke(cr);
        }
        break;
    }
    case Icon::Herb: {
        Rgb col = lower(it.name).find("night") != std::string::npos ? Rgb{0.45, 0.2, 0.6} : Rgb{0.25, 0.6, 0.2};
        for (int i = 0; i < 5; ++i) {
            // Five leaves fan out from the same base point at 0.45 radians apart around straight
            // up, each a little brighter than the last.
            double a = -M_PI / 2 + (i - 2) * 0.45;
            cairo_move_to(cr, cx, cy + 36);
            cairo_curve_to(cr, cx + 30 * std::cos(a - 0.3), cy + 36 + 40 * std::sin(a - 0.3), cx + 50 * std::cos(a), cy + 20 + 40 * std::sin(a),
                           cx + 46 * std::cos(a), cy + 30 + 56 * std::sin(a));
            cairo_curve_to(cr, cx + 40 * std::cos(a + 0.2), cy + 36 + 40 * std::sin(a + 0.2), cx + 10 * std::cos(a), cy + 36, cx, cy + 36);
            c.setColour(scale(col, 0.8 + i * 0.08));
            cairo_fill_preserve(cr);
            outline(c, 1.2);
        }
        break;
    }
    case Icon::Trophy: {
        cairo_move_to(cr, cx - 20, cy + 30);
        cairo_curve_to(cr, cx - 24, cy - 10, cx - 6, cy - 36, cx + 18, cy - 40);
        cairo_curve_to(cr, cx + 2, cy - 20, cx + 6, cy + 10, cx + 14, cy + 30);
        cairo_close_path(cr);
        // Names with "ear" are drawn green like flesh and other trophies bone-coloured.
        c.setColour(lower(it.name).find("ear") != std::string::npos ? Rgb{0.4, 0.55, 0.22} : Rgb{0.88, 0.84, 0.7});
        cairo_fill_preserve(cr);
        outline(c, 2);
        break;
    }
    case Icon::Flask:
    case Icon::Ale: {
        if (kind == Icon::Ale) {
            c.roundedRect(cx - 22, cy - 26, 44, 60, 6);
            c.setColour({0.5, 0.35, 0.2});
            cairo_fill_preserve(cr);
            outline(c, 2);
            cairo_arc(cr, cx + 24, cy + 4, 12, -M_PI / 2, M_PI / 2);
            cairo_set_line_width(cr, 5);
            c.setColour({0.45, 0.3, 0.17});
            cairo_stroke(cr);
            c.roundedRect(cx - 24, cy - 34, 48, 12, 6);
            c.setColour({0.95, 0.92, 0.8});
            cairo_fill(cr);
        } else {
            // Flasks reuse the potion bottle at its smallest size, pale blue for holy names and
            // green otherwise.
            drawPotion(c, lower(it.name).find("holy") != std::string::npos ? Rgb{0.75, 0.85, 1.0} : Rgb{0.3, 0.75, 0.35}, 0);
        }
        break;
    }
    case Icon::Lockpick: {
        for (int i = 0; i < 3; ++i) {
            // Three offset lines added to one path and stroked together as picks.
            cairo_move_to(cr, cx - 40 + i * 8, cy + 30 - i * 4);
            cairo_line_to(cr, cx + 30 + i * 4, cy - 30 + i * 6);
            cairo_line_to(cr, cx + 36 + i * 4, cy - 24 + i * 6);
        }
        cairo_set_line_width(cr, 3);
        c.setColour({0.7, 0.7, 0.72});
        cairo_stroke(cr);
        break;
    }
    case Icon::Bread: {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 6);
        // The loaf's 28 radius is stretched to 39.2 by 22.4 before the scale is restored.
        cairo_scale(cr, 1.4, 0.8);
        cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
        cairo_restore(cr);
        c.setColour({0.75, 0.5, 0.25});
        cairo_fill_preserve(cr);
        outline(c, 2);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, cx + i * 14 - 6, cy - 6);
            cairo_line_to(cr, cx + i * 14 + 6, cy + 14);
        }
        cairo_set_line_width(cr, 2);
        c.setColour({0.5, 0.3, 0.12});
        cairo_stroke(cr);
        break;
    }
    case Icon::Crown: {
        glowAt(c, cx, cy, 50, {1, 0.8, 0.3}, 0.35);
        cairo_move_to(cr, cx - 40, cy + 24);
        cairo_line_to(cr, cx - 40, cy - 20);
        cairo_line_to(cr, cx - 20, cy);
        cairo_line_to(cr, cx, cy - 32);
        cairo_line_to(cr, cx + 20, cy);
        cairo_line_to(cr, cx + 40, cy - 20);
        cairo_line_to(cr, cx + 40, cy + 24);
        cairo_close_path(cr);
        metalFill(c, 0, cy - 32, 0, cy + 24, {0.9, 0.7, 0.25});
        cairo_fill_preserve(cr);
        outline(c, 2);
        for (int i = -1; i <= 1; ++i) {
            cairo_arc(cr, cx + i * 22, cy + 12, 5, 0, 2 * M_PI);
            c.setColour({0.85, 0.1, 0.1});
            cairo_fill(cr);
        }
        break;
    }
    case Icon::Coin: {
        // Five flattened discs stepping up and to the right form a stack of green coins.
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx - 10 + i * 5, cy + 20 - i * 9);
            cairo_scale(cr, 1, 0.4);
            cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
            cairo_restore(cr);
            c.setColour({0.25, 0.7, 0.4});
            cairo_fill_preserve(cr);
            outline(c, 1.5);
        }
        break;
    }
    default:
        break;
    }
}

// Draws a rune circle coloured by elementColour with a star whose point count comes from the
// index.
void drawSpell(Canvas& c, const CatalogueItem& it) {
    cairo_t* cr = c.cr();
    Rgb col = elementColour(it.name);
    double cx = 72, cy = 80;
    glowAt(c, cx, cy, 60, col, 0.55);
    // A rune circle with a star of the element's colour.
    for (double r : {40.0, 33.0}) {
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_line_width(cr, 2);
        c.setColour(mix(col, {1, 1, 1}, 0.3));
        cairo_stroke(cr);
    }
    // Indexes 122, 123 and 124 give 7, 5 and 6 points; the loop runs to i == points so the star
    // returns to its start.
    int points = 5 + it.index % 3;
    for (int i = 0; i <= points; ++i) {
        // Each step moves twice the point spacing, so the star skips a point between strokes.
        double a = -M_PI / 2 + i * 2 * M_PI * 2 / points;
        if (i == 0) cairo_move_to(cr, cx + 33 * std::cos(a), cy + 33 * std::sin(a));
        else cairo_line_to(cr, cx + 33 * std::cos(a), cy + 33 * std::sin(a));
    }
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Twelve 3 by 3 squares sit between the two rings at radius 36.5.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_rectangle(cr, cx + 36.5 * std::cos(a) - 1.5, cy + 36.5 * std::sin(a) - 1.5, 3, 3);
    }
    cairo_fill(cr);
    glowAt(c, cx, cy, 16, {1, 1, 1}, 0.7);
}

// The seed passed in makes each item's panel texture fixed for its index.
void itemBackground(Canvas& c, uint32_t seed) {
    theme::panel(c, seed, false, {0.13, 0.11, 0.1});
    // Darker band at the top, where the game writes the caption over the picture.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 46);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.65);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(c.cr(), p);
    cairo_paint(c.cr());
    cairo_pattern_destroy(p);
    c.bevelFrame(0, 0, kW, kH, 2, scale(theme::kBronze, 1.1), scale(theme::kBronze, 0.35));
}

void drawItem(Canvas& c, const CatalogueItem& it) {
    // Seeding from 5000 plus the index gives each item a repeatable background that differs from
    // the others.
    itemBackground(c, 5000 + uint32_t(it.index));
    Icon icon = iconFor(it);
    const std::string n = lower(it.name);
    // The later tests override the earlier ones, so "Doom Axe" gets the dark thorn tone and
    // "Dragonscale Mail" the gold tone.
    Rgb steel{0.62, 0.63, 0.68};
    if (n.find("rust") != std::string::npos) steel = {0.55, 0.38, 0.25};
    if (n.find("moon") != std::string::npos || n.find("elven") != std::string::npos) steel = {0.75, 0.8, 0.95};
    if (n.find("doom") != std::string::npos || n.find("thorn") != std::string::npos) steel = {0.45, 0.3, 0.32};
    if (n.find("gold") != std::string::npos || n.find("dragon") != std::string::npos) steel = {0.85, 0.65, 0.3};
    // Enchanted gear shines with a cold light.
    if (it.magical != 0 && icon != Icon::Spell && icon != Icon::Book && icon != Icon::HealthPotion && icon != Icon::ManaPotion)
        glowAt(c, 72, 80, 60, {0.45, 0.6, 1.0}, 0.4);
    // Potency is clamped to 0 to 30 so strong weapons cannot outgrow the 145 by 129 frame.
    const double heft = std::clamp(double(it.potency), 0.0, 30.0);
    switch (icon) {
    case Icon::Empty: {
        cairo_arc(c.cr(), 72, 80, 30, 0, 2 * M_PI);
        cairo_set_line_width(c.cr(), 2);
        double dash[] = {5, 5};
        cairo_set_dash(c.cr(), dash, 2, 0);
        c.setColour(scale(theme::kParchment, 0.35));
        cairo_stroke(c.cr());
        cairo_set_dash(c.cr(), nullptr, 0, 0);
        break;
    }
    case Icon::HealthPotion: drawPotion(c, {0.85, 0.06, 0.08}, (it.index - 19) / 3.0); break;
    case Icon::ManaPotion: drawPotion(c, {0.12, 0.3, 0.95}, (it.index - 23) / 3.0); break;
    case Icon::Book: {
        Rgb el = elementColour(it.name);
        drawBook(c, mix(scale(el, 0.45), {0.25, 0.1, 0.06}, 0.5), el);
        break;
    }
    // Long Sword (potency 7) gets length 83 and width about 10.2; any name with "short" is fixed
    // at 70; "moon" or "scim" names get a curved tip.
    case Icon::Sword: drawBlade(c, n.find("short") != std::string::npos ? 70 : 76 + heft,
                                9 + heft / 6, steel, n.find("moon") != std::string::npos || n.find("scim") != std::string::npos, it.magical != 0); break;
    case Icon::Dagger: drawBlade(c, 54, 9, steel, false, it.magical != 0); break;
    case Icon::Axe:
    case Icon::Mace:
    case Icon::Spear: drawHafted(c, icon, steel); break;
    case Icon::Staff: drawHafted(c, icon, elementColour(it.name)); break;
    case Icon::Bow: drawBow(c); break;
    // Leather and cap helms are brown; others use the name-derived steel.
    case Icon::Helm: drawHelm(c, icon, n.find("leather") != std::string::npos || n.find("cap") != std::string::npos ? Rgb{0.5, 0.34, 0.2} : steel); break;
    case Icon::Hood: drawHelm(c, icon, {0.15, 0.15, 0.17}); break;
    case Icon::Circlet: drawHelm(c, icon, steel); break;
    case Icon::Armour: {
        // Soft armour is brown, dragon armour dark red, and everything else steel.
        Rgb col = n.find("leather") != std::string::npos || n.find("padded") != std::string::npos || n.find("vest") != std::string::npos ? Rgb{0.5, 0.34, 0.2}
                  : n.find("dragon") != std::string::npos ? Rgb{0.55, 0.15, 0.12} : steel;
        drawArmour(c, icon, col);
        break;
    }
    case Icon::Robe: drawArmour(c, icon, {0.2, 0.22, 0.6}); break;
    case Icon::Pelt: drawArmour(c, icon, n.find("troll") != std::string::npos ? Rgb{0.4, 0.45, 0.32} : Rgb{0.42, 0.4, 0.38}); break;
    case Icon::Shield: drawShield(c, n.find("wood") != std::string::npos ? Rgb{0.45, 0.3, 0.16} : Rgb{0.45, 0.06, 0.05}, steel); break;
    case Icon::Spell: drawSpell(c, it); break;
    default: drawSmall(c, icon, it); break;
    }
    // The vignette is applied last, over the picture and the background alike.
    c.vignette(0.35);
}

// Builds the template's description line from the Icon and stats; index values in potency and
// reqStat are turned into names through all, and an index outside all gives an empty name.
std::string describe(const CatalogueItem& it, const std::vector<CatalogueItem>& all) {
    auto name = [&](int index) { return index >= 0 && index < int(all.size()) ? all[size_t(index)].name : std::string(); };
    std::string s = it.name + ". ";
    Icon icon = iconFor(it);
    // Entry 0 returns early, before the name prefix is used.
    if (it.index == 0) return "Nothing.";
    if (icon == Icon::HealthPotion) return s + "Restores " + std::to_string(it.potency) + " health.";
    if (icon == Icon::ManaPotion) return s + "Restores " + std::to_string(it.potency) + " mana.";
    if (icon == Icon::Book) {
        // A tome's potency holds a spell index, so Tome of Life Drain (123, reqStat 10, reqValue
        // 2) yields "Teaches Life Drain. Needs Spell Level 2."
        s += "Teaches " + (name(it.potency).empty() ? std::string("a spell") : name(it.potency)) + ".";
        if (it.reqValue > 0) s += " Needs " + name(it.reqStat) + " " + std::to_string(it.reqValue) + ".";
        return s;
    }
    if (it.index >= 122) {
        // Only healing spells say "Heals": Healing (124, potency 22) gives "Healing. Heals 22,
        // costs 0 MP."
        if (it.potency > 0) s += (icon == Icon::Spell && lower(it.name).find("heal") != std::string::npos ? "Heals " : "Power ") + std::to_string(it.potency) + ", ";
        s += "costs " + std::to_string(it.reqValue) + " MP.";
        return s;
    }
    // Only one stat line is chosen: weapons first, then armour, then price, so Old Map (price 587)
    // gives "Old Map. Worth 587 jades."
    if (it.delay > 0 || icon == Icon::Fist) {
        s += "Damage " + std::to_string(it.potency) + ", reach " + std::to_string(it.reach) + ", speed " + std::to_string(it.delay) + ".";
    } else if (it.defence > 0) {
        s += "Defence " + std::to_string(it.defence) + ".";
    } else if (it.price > 0) {
        s += "Worth " + std::to_string(it.price) + " jades.";
    }
    if (it.magical) s += " Enchanted.";
    // Spells are excluded here because their reqValue is the mana cost already printed above.
    if (it.reqValue > 0 && it.index < 122) s += " Needs " + name(it.reqStat) + " " + std::to_string(it.reqValue) + ".";
    return s;
}

// Strips quotes and flattens line breaks before wrapping the text, so the value reads back as one
// String with the tokenizer's rules.
std::string quoted(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    for (char& ch : s) if (ch == '\r' || ch == '\n') ch = ' ';
    return "\"" + s + "\"";
}

// Entry 0 is always drawn; entries below 19 and unnamed entries are skipped, so only named items
// from 19 to 130 get files.
bool isRealItem(const CatalogueItem& it) {
    if (it.index == 0) return true;
    if (it.index < 19 || it.name.empty()) return false;
    return true;
}

} // namespace

void addItemJobs(std::vector<Job>& jobs) {
    // Two jobs split the catalogue by even and odd index, so together they cover each item once.
    for (int part = 0; part < 2; ++part) {
        // part is captured by value, so each job keeps its own half after the loop moves on.
        jobs.push_back({"item pictures " + std::to_string(part), 3, [part](const Context& ctx) {
            for (const CatalogueItem& it : ctx.items) {
                if (it.index % 2 != part || !isRealItem(it)) continue;
                Canvas c(kW, kH);
                drawItem(c, it);
                std::string picture = std::to_string(it.index) + ".bmp";
                // A failed write throws and ends the job at this item.
                if (!c.saveBmp(ctx.path("item/" + picture))) throw std::runtime_error("cannot write item/" + picture);
                // The template has three quoted lines ended by CR LF: the picture file name, the
                // item name and describe's text.
                std::string tpl = quoted(picture) + "\r\n" + quoted(it.name) + "\r\n" + quoted(describe(it, ctx.items)) + "\r\n";
                if (!writeFile(ctx.path("tpl/" + std::to_string(it.index) + ".tpl"), tpl))
                    throw std::runtime_error("cannot write tpl/" + std::to_string(it.index) + ".tpl");
            }
        }});
    }
}

} // namespace tv::assets
