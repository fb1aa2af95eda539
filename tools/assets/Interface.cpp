// Buttons, toggles, class name plaques and bars of the "mnu" folder.
#include "Generator.h"
#include "Rng.h"
#include "Theme.h"

#include <cmath>

namespace tv::assets {

namespace {

struct ButtonSpec {
    const char* released;
    const char* pressed;
    int w, h;
    const char* label;
};

// Released / pressed file, size of the control that shows it, label.
const ButtonSpec kButtons[] = {
    // title screen
    {"cq1", "cq2", 150, 60, "Custom Quest"},
    {"mq1", "mq2", 150, 60, "Main Quest"},
    {"ex1", "ex2", 150, 60, "Exit"},
    {"cr1", "cr2", 102, 26, "Video"},
    {"mp1", "mp2", 102, 26, "Online"},
    {"op1", "op2", 102, 26, "Options"},
    // game over, video screen, dialog OK, quest complete
    {"ok1", "ok2", 150, 60, "OK"},
    {"os1", "os2", 120, 30, "OK"},
    // character creation and scroll screen
    {"cc1", "cc2", 150, 60, "Next Class"},
    {"im1", "im2", 150, 60, "Import"},
    {"co1", "co2", 150, 60, "Continue"},
    // level-up choices
    {"pl1", "pl2", 98, 60, "+"},
    // in-game menu, main quest and custom quest screens
    {"rs1", "rs2", 150, 60, "Resume"},
    {"sv1", "sv2", 150, 60, "Save Game"},
    {"ch1", "ch2", 150, 60, "Export Hero"},
    {"e21", "e22", 150, 60, "Quit to Title"},
    {"nw1", "nw2", 150, 60, "New Game"},
    {"ld1", "ld2", 150, 60, "Load Game"},
    {"cl1", "cl2", 150, 60, "Close"},
    // items, equipment, shop, give
    {"us1", "us2", 150, 60, "Use"},
    {"cs1", "cs2", 150, 60, "Close"},
    {"bu1", "bu2", 150, 60, "Buy"},
    {"gv1", "gv2", 105, 31, "Give"},
    {"sm1", "sm2", 105, 31, "Close"},
    // options and controls
    {"ot1", "ot2", 90, 23, "OK"},
    {"cn1", "cn2", 90, 23, "Controls"},
    // lobby
    {"addguild1", "addguild2", 120, 30, "Add Guild"},
    {"logout1", "logout2", 120, 30, "Log Out"},
    {"joinguild1", "joinguild2", 120, 30, "Join Guild"},
    {"games1", "games2", 120, 30, "Games"},
    {"news1", "news2", 120, 30, "News"},
    {"chat1", "chat2", 120, 30, "Chat"},
    {"guildhouse1", "guildhouse2", 120, 30, "Guild House"},
    {"create1", "create2", 120, 30, "Create"},
    {"join1", "join2", 120, 30, "Join"},
    {"cancel1", "cancel2", 120, 30, "Cancel"},
    {"login1", "login2", 120, 30, "Log In"},
    {"newuser1", "newuser2", 120, 30, "New User"},
    {"hlok1", "hlok2", 120, 30, "OK"},
    {"expel1", "expel2", 120, 30, "Expel"},
    {"write1", "write2", 120, 30, "Write"},
    {"leave1", "leave2", 120, 30, "Leave"},
    {"newpass1", "newpass2", 120, 30, "New Password"},
    // game screen: pressed "r" / released "g" pairs, spell button, level-up button
    {"menug", "menur", 101, 41, "Menu"},
    {"equipg", "equipr", 101, 41, "Equip"},
    {"useg", "user", 101, 41, "Items"},
    {"giveg", "giver", 101, 41, "Give"},
    {"sp", "sp1", 112, 41, "Cast Spell"},
    {"levelup1", "levelup2", 112, 51, "Level Up!"},
};

// Largest size up to the preferred one at which the label fits the button's face.
double fitPoints(Canvas& c, const std::string& label, double preferred, double maxWidth, double maxHeight) {
    for (double pt = preferred; pt > 5; pt -= 0.5) {
        TextStyle s;
        s.font = std::string(c.height() >= 40 ? "DejaVu Serif Condensed Bold " : "DejaVu Sans Condensed Bold ") + std::to_string(pt);
        s.wrap = false;
        double tw, th;
        c.measure(label, s, 0, tw, th);
        if (tw <= maxWidth && th <= maxHeight) return pt;
    }
    return 5;
}

void makeButton(const Context& ctx, const ButtonSpec& b) {
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas c(b.w, b.h);
        double preferred = b.h >= 60 ? 17 : b.h >= 41 ? 13.5 : b.h >= 30 ? 11 : b.h >= 26 ? 10 : 8.5;
        std::string label = b.label;
        if (label == "+") preferred = 30;
        double pt = fitPoints(c, label, preferred, b.w - 16, b.h - 6);
        theme::button(c, label, pressed != 0, pt);
        c.saveBmp(ctx.path(std::string("mnu/") + (pressed ? b.pressed : b.released) + ".bmp"));
    }
}

// The option toggles: a lit rune switch when on, a dark one when off.
void makeToggle(const Context& ctx, bool on) {
    Canvas c(100, 30);
    theme::button(c, "", !on, 10);
    cairo_t* cr = c.cr();
    // Slot with a sliding knob.
    c.setColour({0.03, 0.02, 0.02});
    c.roundedRect(10, 9, 36, 12, 6);
    cairo_fill(cr);
    double kx = on ? 38 : 18;
    cairo_pattern_t* g = cairo_pattern_create_radial(kx - 2, 13, 1, kx, 15, 9);
    if (on) {
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.9, 0.5);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.25, 0.02);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.5, 0.48, 0.45);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.14, 0.13);
    }
    cairo_arc(cr, kx, 15, 8, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    TextStyle s;
    s.font = "DejaVu Sans Condensed Bold 10.5";
    s.wrap = false;
    s.colour = on ? Rgb{1.0, 0.78, 0.35} : Rgb{0.5, 0.47, 0.43};
    s.outline = 0.9;
    if (on) { s.glow = 2.5; s.glowColour = theme::kEmber; }
    c.text(on ? "ON" : "OFF", 50, 0, 46, 30, s);
    c.saveBmp(ctx.path(on ? "mnu/tr1.bmp" : "mnu/tr2.bmp"));
}

// Class name plaques of the character creation screen.
void makeClassPlaque(const Context& ctx, const char* file, const char* name, Rgb accent) {
    Canvas c(198, 38);
    theme::panel(c, 77, false, {0.12, 0.1, 0.09});
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 198, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, accent.r, accent.g, accent.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, accent.r, accent.g, accent.b, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, accent.r, accent.g, accent.b, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 4, 198, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    theme::rule(c, 10, 3, 178);
    theme::rule(c, 10, 35, 178);
    theme::title(c, name, 0, 2, 198, 34, 17);
    c.saveBmp(ctx.path(std::string("mnu/") + file));
}

// Bars whose visible width the game sets: a glossy tube of colour.
void makeBar(const Context& ctx, const char* file, int w, Rgb colour) {
    Canvas c(w, 15);
    c.shade(0, 0, w, 15, [&](int x, int y, double& r, double& g, double& b) {
        // A glass tube of liquid light: bright just under the top edge, deeper below.
        double t = y / 14.0;
        double k = 0.5 + 0.75 * std::exp(-std::pow((t - 0.28) * 3.4, 2)) - 0.2 * t;
        k *= 0.92 + 0.08 * valueNoise(x / 6.0, y / 3.0, 8080);
        r = colour.r * k; g = colour.g * k; b = colour.b * k;
        if (y == 2 || y == 3) { r += 0.25 * (1 - r); g += 0.25 * (1 - g); b += 0.25 * (1 - b); }
        if (y == 0 || y == 14) { r *= 0.3; g *= 0.3; b *= 0.3; }
    });
    c.saveBmp(ctx.path(std::string("mnu/") + file));
}

} // namespace

void addInterfaceJobs(std::vector<Job>& jobs) {
    jobs.push_back({"buttons", 3, [](const Context& ctx) {
        for (const auto& b : kButtons) makeButton(ctx, b);
    }});
    jobs.push_back({"toggles, plaques and bars", 1, [](const Context& ctx) {
        makeToggle(ctx, true);
        makeToggle(ctx, false);
        makeClassPlaque(ctx, "classw.bmp", "Warrior", {0.7, 0.1, 0.05});
        makeClassPlaque(ctx, "classm.bmp", "Mage", {0.2, 0.25, 0.8});
        makeClassPlaque(ctx, "classr.bmp", "Ranger", {0.15, 0.55, 0.15});
        makeBar(ctx, "hpbar.bmp", 196, {0.85, 0.08, 0.05});
        makeBar(ctx, "mpbar.bmp", 196, {0.12, 0.3, 0.95});
        makeBar(ctx, "rechbar.bmp", 161, {0.95, 0.7, 0.12});
    }});
}

} // namespace tv::assets
