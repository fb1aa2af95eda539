#pragma once
// Painted scenes: the full-screen backgrounds and the landscape pieces the videos reuse.
#include "Canvas.h"
#include "Generator.h"

namespace tv::assets {

// Landscape pieces, drawn into the current Cairo context.
// With `wrap` the noise tiles across the canvas's width, so its left and right edges meet
// (a panorama round the horizon).
void paintNightSky(Canvas& c, double horizon, Rgb top, Rgb low, uint32_t seed, bool stars = true, bool wrap = false);
void paintMoon(Canvas& c, double x, double y, double r);
void paintMountains(Canvas& c, double baseY, double height, Rgb colour, uint32_t seed, double shift = 0, bool wrap = false);
void paintCastle(Canvas& c, double x, double groundY, double size, Rgb colour, bool litWindows, uint32_t seed);
void paintThorns(Canvas& c, double x, double y, double length, double angle, double thickness, uint32_t seed,
                 Rgb colour = {0.03, 0.02, 0.025});
void paintForest(Canvas& c, double baseY, double height, Rgb colour, uint32_t seed, double shift = 0);

void drawTitleScreen(const Context& ctx);
void drawGameScreen(const Context& ctx);
void drawCreationScreen(const Context& ctx);
void drawEquipmentScreen(const Context& ctx);
void drawGameOverScreen(const Context& ctx);
void drawQuestCompleteScreen(const Context& ctx);
void drawVideoScreen(const Context& ctx);
void drawScrollScreen(const Context& ctx);
void drawLobbyScreens(const Context& ctx);

} // namespace tv::assets
