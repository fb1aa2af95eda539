// Background pictures of every screen and popup, and the lobby's header pictures. Each
// background is named bg_<screen>.bmp after the screen that shows it.
#include "Generator.h"
#include "Rng.h"
#include "Scenery.h"
#include "Theme.h"

#include <cmath>

namespace tv::assets {

namespace {

using namespace theme;

// One caption: its text, the box x, y, w, h, a size in points and an alignment, all passed
// unchanged to caption.
struct Cap {
    const char* text;
    double x, y, w, h, points;
    Align align;
};
struct Box {
    double x, y, w, h;
};

// One background picture. file is its name under mnu/, w×h is its canvas size, and shaped picks
// shapedPanel over panel and is also passed to saveBmp. A non-null title is drawn at titleY with
// height titleH at titlePoints; captions and wells add text and sunken boxes.
struct Layout {
    const char* file;
    int w, h;
    bool shaped;
    const char* title;     // nullptr for none
    // Read only when title is not nullptr; untitled entries set these to 0.
    double titleY, titleH, titlePoints;
    std::vector<Cap> captions;
    std::vector<Box> wells;
};

// Paints in layers: panel, wells, title and rule, then captions, so text lies over the wells. The
// title spans the width minus 8 px on each side. The rule covers 70% of the width from 15%, 2 px
// below the title: for the 401 px opt.bmp, x 60.15 to 340.85 at y 6+38+2 = 46.
void drawLayout(const Context& ctx, const Layout& l, uint32_t seed) {
    Canvas c(l.w, l.h);
    if (l.shaped) shapedPanel(c, seed);
    else panel(c, seed);
    for (const Box& b : l.wells) well(c, b.x, b.y, b.w, b.h);
    if (l.title) {
        title(c, l.title, 8, l.titleY, l.w - 16, l.titleH, l.titlePoints);
        rule(c, l.w * 0.15, l.titleY + l.titleH + 2, l.w * 0.7);
    }
    for (const Cap& cap : l.captions) caption(c, cap.text, cap.x, cap.y, cap.w, cap.h, cap.points, cap.align);
    c.saveBmp(ctx.path(std::string("mnu/") + l.file), l.shaped);
}

// Popups, menus and lobby forms: panels with their captions and the wells their controls sit in.
std::vector<Layout> layouts() {
    const Align R = Align::Right, C = Align::Centre;
    // Fields follow Layout order. Right-aligned captions end left of their wells; in cntrls.bmp
    // the labels span x 30–170 and the wells start at 183.
    return {
        {"bg_mnu.bmp", 318, 322, true, nullptr, 0, 0, 0, {}, {}},
        {"bg_mnc.bmp", 239, 283, true, "Main Quest", 2, 30, 15, {}, {}},
        {"bg_cust.bmp", 238, 282, true, nullptr, 0, 0, 0, {}, {{8, 23, 217, 57}}},
        {"bg_lvl.bmp", 396, 428, true, "Level Up", 14, 56, 30,
         {{"+5 Max HP", 24, 105, 196, 60, 14, R},
          {"+1 Spell Level\n+5 Max MP", 24, 180, 196, 60, 14, R},
          {"+10 Max Jades", 24, 257, 196, 60, 14, R},
          {"+5 Physical Power", 24, 333, 196, 60, 14, R}},
         {}},
        {"bg_itm.bmp", 399, 430, true, nullptr, 0, 0, 0,
         {{"Belongings", 233, 112, 145, 24, 11, C}},
         {{19, 43, 209, 314}, {233, 143, 145, 129}, {28, 13, 339, 29}}},
        {"bg_itv.bmp", 299, 258, true, nullptr, 0, 0, 0, {}, {{80, 22, 145, 129}}},
        {"bg_shp.bmp", 575, 429, true, nullptr, 0, 0, 0, {},
         {{75, 26, 120, 120}, {239, 26, 267, 121}, {46, 155, 257, 162}, {332, 182, 120, 120}}},
        {"bg_gve.bmp", 393, 430, true, nullptr, 0, 0, 0, {}, {{22, 45, 202, 340}, {265, 179, 89, 25}}},
        {"opt.bmp", 401, 300, true, "Game Options", 6, 38, 20,
         {{"Hardware 3D", 40, 50, 170, 30, 12, R},
          {"Multitexturing", 40, 79, 170, 30, 12, R},
          {"Zbuffer", 40, 108, 170, 30, 12, R},
          {"Backculling", 40, 137, 170, 30, 12, R},
          {"Story Music", 40, 167, 170, 30, 12, R},
          {"Game Music", 40, 195, 170, 30, 12, R},
          {"Shaped Menus", 40, 225, 170, 30, 12, R}},
         {}},
        {"cntrls.bmp", 401, 300, true, "Controls", 6, 38, 20,
         {{"Attack", 30, 52, 140, 21, 11.5, R},
          {"Cast Spell", 30, 82, 140, 21, 11.5, R},
          {"Use", 30, 112, 140, 21, 11.5, R},
          {"Move Forward", 30, 142, 140, 21, 11.5, R},
          {"Move Backward", 30, 173, 140, 21, 11.5, R},
          {"Turn Right", 30, 203, 140, 21, 11.5, R},
          {"Turn Left", 30, 233, 140, 21, 11.5, R}},
         {{183, 52, 121, 21}, {183, 82, 121, 21}, {183, 112, 121, 21}, {183, 142, 121, 21},
          {183, 173, 121, 21}, {183, 203, 121, 21}, {183, 233, 121, 21}}},
        // lobby
        {"bg_mppopa.bmp", 320, 242, true, "Hearthlink Login", 8, 40, 18,
         {{"User Name:", 10, 73, 134, 19, 10, R}, {"Password:", 10, 98, 134, 19, 10, R},
          {"Guild:", 10, 122, 134, 21, 10, R}, {"Your Address:", 10, 148, 134, 19, 10, R}},
         {{151, 73, 144, 19}, {151, 98, 144, 19}, {151, 122, 145, 21}, {151, 148, 145, 19}}},
        {"bg_form2.bmp", 322, 241, true, "New User", 8, 40, 18,
         {{"User Name:", 10, 70, 135, 19, 10, R}, {"Password:", 10, 103, 135, 19, 10, R},
          {"E-mail:", 10, 136, 135, 19, 10, R}, {"Realm:", 10, 168, 135, 19, 10, R}},
         {{152, 70, 145, 19}, {152, 103, 145, 19}, {152, 136, 145, 19}, {152, 168, 145, 19}}},
        {"bg_hlconnect.bmp", 263, 148, true, "Connecting", 14, 40, 17,
         {{"Looking for the Hearthlink server...", 12, 64, 239, 36, 9.5, C}}, {}},
        {"bg_hlpo.bmp", 265, 148, true, nullptr, 0, 0, 0, {}, {}},
        {"bg_hlpop.bmp", 270, 150, true, nullptr, 0, 0, 0, {}, {}},
        {"bg_hlpopa.bmp", 264, 147, true, nullptr, 0, 0, 0, {}, {}},
        {"bg_hlpopb.bmp", 270, 150, true, nullptr, 0, 0, 0, {}, {}},
        {"bg_form3a.bmp", 323, 242, true, "Found a Guild", 8, 40, 18,
         {{"Guild Name:", 10, 65, 160, 19, 10, R}, {"Password:", 10, 99, 195, 19, 10, R},
          {"Abbreviation:", 10, 134, 244, 19, 10, R}, {"Logo Address:", 10, 169, 159, 19, 10, R}},
         {{176, 65, 125, 19}, {211, 99, 89, 19}, {260, 134, 40, 19}, {175, 169, 125, 19}}},
        {"bg_form6.bmp", 316, 240, true, "Join a Guild", 8, 40, 18,
         {{"Guild Name:", 10, 104, 154, 19, 10.5, R}, {"Password:", 10, 151, 154, 19, 10.5, R}},
         {{170, 104, 125, 19}, {170, 151, 125, 19}}},
        {"bg_gpa.bmp", 270, 150, true, "New Guild Password", 6, 34, 13,
         {}, {{67, 83, 125, 19}}},
        {"bg_creategame.bmp", 321, 242, true, "Create Game", 8, 40, 18,
         {{"Game Name:", 10, 70, 163, 19, 10, R}, {"Password:", 10, 100, 187, 19, 10, R},
          {"Guild Only:", 10, 131, 204, 20, 10, R}, {"Speed:", 10, 165, 204, 20, 10, R}},
         {{179, 70, 124, 19}, {203, 100, 100, 19}, {220, 131, 66, 20}, {220, 165, 66, 20}}},
        {"bg_mphostpopa.bmp", 327, 245, true, "Choose a Quest", 6, 34, 15, {}, {}},
        {"bg_gpass.bmp", 264, 148, true, "Game Password", 8, 34, 15,
         {{"Password:", 10, 80, 116, 19, 10, R}}, {{132, 80, 117, 19}}},
        {"bg_dlpa.bmp", 323, 245, true, nullptr, 0, 0, 0,
         {{"A new version of Thornvale is on its way...", 20, 150, 283, 36, 10, C}}, {}},
        {"bg_hlload.bmp", 264, 147, true, "Joining the Game", 14, 40, 16,
         {{"Opening the way to your companion...", 12, 66, 240, 36, 9.5, C}}, {}},
    };
}

// The general message popup: a light parchment sheet, since its text is black with a grey shadow.
void messagePopup(const Context& ctx) {
    // The parchment is 270×150; the shade callback sets r, g and b outright for every pixel.
    Canvas c(270, 150);
    c.fill({0.84, 0.77, 0.62});
    c.shade(0, 0, 270, 150, [](int x, int y, double& r, double& g, double& b) {
        double n = fbm(x / 30.0, y / 30.0, 515, 4), f = valueNoise(x / 3.0, y / 3.0, 516);
        // Distance to the nearest edge, in units of 20 px; 269 and 149 are the last pixel indices.
        double edge = std::min({x, y, 269 - x, 149 - y}) / 20.0;
        // Brightness k starts at 0.82, is varied by the coarse and fine noise, and darkens within
        // 20 px of the edge. At the border, edge 0 takes off 0.35; at 10 px, edge 0.5 takes off
        // 0.175; from 20 px on, nothing is taken off.
        double k = 0.82 + (n - 0.5) * 0.35 + (f - 0.5) * 0.06 - (edge < 1 ? (1 - edge) * 0.35 : 0);
        r = 0.92 * k; g = 0.84 * k; b = 0.66 * k;
    });
    c.ornateFrame(0, 0, 270, 150, kBronze);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Even-odd filling of the full rectangle together with the radius-9 rounded rectangle fills
    // only the four corners outside the rounded shape. With antialiasing off, they become pure
    // white with no blended pixels. cairo_restore then puts back the fill rule, antialias setting
    // and source.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, 270, 150);
    c.roundedRect(0, 0, 270, 150, 9);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    c.saveBmp(ctx.path("mnu/bg_pop.bmp"), true);
}

// Draws a 120 px portrait well, a dark speech well and three choice bands. The bands are 49 px
// high and 56 px apart, leaving 7 px gaps, and each has a gold glyph in the 24 px column to its
// left. A rule runs from x 40 to 499.
void dialogScreen(const Context& ctx) {
    Canvas c(539, 436);
    shapedPanel(c, 4101);
    well(c, 24, 36, 120, 120);
    // Speech area and the three choice bands.
    well(c, 153, 14, 361, 160, {0.06, 0.05, 0.045});
    for (double y : {184.0, 240.0, 296.0}) {
        well(c, 32, y, 481, 49, {0.07, 0.055, 0.05});
        TextStyle s;
        s.font = "DejaVu Serif Bold 16";
        s.colour = scale(kGold, 0.55);
        s.wrap = false;
        c.text("\u2767", 6, y, 24, 49, s);
    }
    // No caption under the choices: a dialog may be told with none (a gate, a spring).
    rule(c, 40, 365, 459);
    c.saveBmp(ctx.path("mnu/bg_frd.bmp"), true);
}

} // namespace

// Registers five jobs, each a name, a number and a function that writes its pictures through
// ctx.path.
void addBackgroundJobs(std::vector<Job>& jobs) {
    jobs.push_back({"popup backgrounds", 4, [](const Context& ctx) {
        uint32_t seed = 900;
        // Seeds are handed out from 900 in list order, so inserting or reordering an entry changes
        // the texture of every later picture.
        for (const Layout& l : layouts()) drawLayout(ctx, l, seed++);
        messagePopup(ctx);
        dialogScreen(ctx);
    }});
    jobs.push_back({"title screen", 3, [](const Context& ctx) { drawTitleScreen(ctx); }});
    jobs.push_back({"game screens", 4, [](const Context& ctx) {
        drawGameScreen(ctx);
        drawCreationScreen(ctx);
        drawEquipmentScreen(ctx);
    }});
    jobs.push_back({"ending screens", 4, [](const Context& ctx) {
        drawGameOverScreen(ctx);
        drawQuestCompleteScreen(ctx);
        drawVideoScreen(ctx);
        drawScrollScreen(ctx);
    }});
    jobs.push_back({"lobby screens", 3, [](const Context& ctx) { drawLobbyScreens(ctx); }});
}

} // namespace tv::assets
