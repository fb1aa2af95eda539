// Level textures (tileable, 256 x 256), sky and scene backdrops, and sprite pictures for
// flames and sparks (black is their transparent colour key).
#include "Generator.h"
#include "Rng.h"
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tv::assets {

namespace {

// Side length of every level texture. The shaders divide it into cells, rows and planks, and tile
// wraps its noise over exactly this span.
constexpr int kT = 256;

// Writes under "3d/" through ctx.path and throws if the write fails, so the job fails instead of
// leaving a file missing.
void save(const Context& ctx, Canvas& c, const std::string& name) {
    if (!c.saveBmp(ctx.path("3d/" + name))) throw std::runtime_error("cannot write 3d/" + name);
}

// Tileable fractal noise over the texture (period in cells of the base octave).
double tile(double x, double y, uint32_t seed, double cells, int octaves = 4) {
    // Pixel coordinates become cell units, so the 256 pixels span `cells` cells. For example, with
    // cells 8 pixel 128 maps to 4.0, and int(cells) is passed as the wrap period.
    return fbm(x / kT * cells, y / kT * cells, seed, octaves, int(cells));
}

void cobbles(Canvas& c, Rgb base, uint32_t seed) {
    // Voronoi cells on a wrapped grid: rounded stones with dark mortar.
    const int grid = 6;
    // One feature point per grid cell, each about 42.7 px wide. Jittering only within 0.2–0.8 of a
    // cell keeps every point off the cell borders.
    double px[grid][grid], py[grid][grid];
    Rng rng(seed);
    for (int i = 0; i < grid; ++i)
        for (int j = 0; j < grid; ++j) { px[i][j] = (i + rng.range(0.2, 0.8)) * kT / grid; py[i][j] = (j + rng.range(0.2, 0.8)) * kT / grid; }
    c.shade(0, 0, kT, kT, [&](int x, int y, double& r, double& g, double& b) {
        double d1 = 1e9, d2 = 1e9;
        int best = 0;
        // The pixel's own cell. Only it and its eight neighbours are searched for the nearest
        // points.
        int gx = x * grid / kT, gy = y * grid / kT;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                // Neighbour indices wrap modulo grid. The point is then shifted by ±kT when the
                // neighbour lies past an edge, so distances are measured across the seam and the
                // texture tiles. For example, gx 0 with dx -1 uses column 5 shifted 256 px left.
                int cx = (gx + dx + grid) % grid, cy = (gy + dy + grid) % grid;
                double ox = px[cx][cy] + (gx + dx < 0 ? -kT : gx + dx >= grid ? kT : 0);
                double oy = py[cx][cy] + (gy + dy < 0 ? -kT : gy + dy >= grid ? kT : 0);
                double d = std::hypot(x - ox, y - oy);
                // Keeps the nearest distance d1 and the second nearest d2. best records which
                // stone is nearest, for its tint.
                if (d < d1) { d2 = d1; d1 = d; best = cx * grid + cy; }
                else if (d < d2) d2 = d;
            }
        // The gap between the two nearest distances is 0 on the boundary between stones, which
        // gives the dark mortar. It reaches 1 once the second point is 6 px farther away than the
        // nearest.
        double edge = std::clamp((d2 - d1) / 6.0, 0.0, 1.0);
        double n = tile(x, y, seed + 1, 8, 3);
        // Gives each stone a brightness from 0.85 to 1.15. For example, best 3 gives 111 % 11 = 1
        // and a tint of 0.88.
        double tint = 0.85 + 0.3 * ((best * 37 % 11) / 10.0);
        double k = (0.35 + 0.65 * edge) * tint * (0.75 + 0.5 * n);
        r = base.r * k; g = base.g * k; b = base.b * k;
    });
}

void bricks(Canvas& c, Rgb base, uint32_t seed, int rows, int cols) {
    c.shade(0, 0, kT, kT, [&](int x, int y, double& r, double& g, double& b) {
        // Brick height and width in pixels, for example 32 × 64 for 8 rows and 4 columns. rows
        // must be even for the staggered rows to tile vertically.
        double bh = double(kT) / rows, bw = double(kT) / cols;
        int row = int(y / bh);
        // Odd rows shift half a brick for a running bond. xo may run past kT, and the % cols below
        // wraps the column back to 0.
        double xo = x + (row % 2 ? bw / 2 : 0);
        double fx = std::fmod(xo, bw), fy = std::fmod(double(y), bh);
        // Distance in pixels to the nearest edge of the brick containing the pixel.
        double mortar = std::min({fx, bw - fx, fy, bh - fy});
        // Adding row * 31 gives bricks in the same column different tints. The wrapped column
        // keeps the seam brick's tint equal at both edges.
        int brick = int(xo / bw) % cols + row * 31;
        double n = tile(x, y, seed, 16, 3), big = tile(x, y, seed + 3, 4, 3);
        double tint = 0.8 + 0.35 * ((brick * 53 % 13) / 12.0);
        // Pixels within 2 px of a brick edge are mortar. The band from 2 to 4 px is dimmed to 85%
        // as a worn edge.
        double k = mortar < 2.0 ? 0.3 + 0.1 * n : tint * (0.65 + 0.45 * n) * (0.8 + 0.4 * big) * (mortar < 4 ? 0.85 : 1.0);
        r = base.r * k; g = base.g * k; b = base.b * k;
    });
}

} // namespace

void addTextureJobs(std::vector<Job>& jobs) {
    // A single canvas is reused. Each shade covers the whole 256 × 256 area, so each texture must
    // be saved before the next one is painted.
    jobs.push_back({"level textures", 2, [](const Context& ctx) {
        Canvas c(kT, kT);
        cobbles(c, {0.5, 0.48, 0.45}, 7201);
        save(ctx, c, "stone.bmp");
        bricks(c, {0.42, 0.38, 0.34}, 7202, 8, 4);
        save(ctx, c, "wall.bmp");
        bricks(c, {0.45, 0.25, 0.18}, 7203, 16, 8);
        save(ctx, c, "brick.bmp");
        c.shade(0, 0, kT, kT, [](int x, int y, double& r, double& g, double& b) {
            // Scaling y by 1/3 and x by 1/1.3 stretches the value noise vertically into blade
            // streaks.
            double n = tile(x, y, 7204, 8, 5), blades = valueNoise(x / 1.3, y / 3.0, 7205);
            double k = 0.55 + 0.45 * n + 0.25 * (blades - 0.5);
            r = 0.2 * k; g = 0.42 * k; b = 0.13 * k;
            double dry = tile(x, y, 7206, 4, 3);
            // Where the coarse noise is above 0.62, patches shift towards yellow-brown as dry
            // grass.
            if (dry > 0.62) { r += 0.08; g += 0.03; }
        });
        save(ctx, c, "grass.bmp");
        c.shade(0, 0, kT, kT, [](int x, int y, double& r, double& g, double& b) {
            double n = tile(x, y, 7207, 8, 5), p = tile(x, y, 7208, 32, 2);
            double k = 0.6 + 0.5 * n + 0.15 * (p - 0.5);
            r = 0.36 * k; g = 0.27 * k; b = 0.18 * k;
        });
        save(ctx, c, "dirt.bmp");
        c.shade(0, 0, kT, kT, [](int x, int y, double& r, double& g, double& b) {
            const int planks = 4;
            // Four 64 px plank rows. fy is the position of the pixel within its plank.
            int plank = y * planks / kT;
            double fy = std::fmod(double(y), double(kT) / planks);
            // The grain is a sine along x, phase-shifted per plank and warped by that plank's own
            // noise seed.
            double grain = std::sin((x + plank * 97) * 0.06 + tile(x, y, 7209 + uint32_t(plank), 4, 3) * 9) * 0.5 + 0.5;
            double k = (0.6 + 0.3 * grain) * (0.85 + 0.3 * ((plank * 7 % 5) / 4.0));
            // A dark 2 px seam at the top and bottom of each plank.
            if (fy < 2 || fy > double(kT) / planks - 2) k *= 0.35;
            // Each plank has one butt joint, where (x + plank * 71) % 256 < 2. That is x 0–1 for
            // plank 0 and x 185–186 for plank 1.
            int joint = (x + plank * 71) % kT;
            if (joint < 2) k *= 0.4;
            r = 0.5 * k; g = 0.33 * k; b = 0.18 * k;
        });
        save(ctx, c, "wood.bmp");
        c.shade(0, 0, kT, kT, [](int x, int y, double& r, double& g, double& b) {
            // The sine of the noise times 12 forms contour bands. Crests above 0.93 get a light
            // highlight.
            double n = tile(x, y, 7210, 4, 4), ripple = std::sin((tile(x, y, 7211, 8, 3) * 12));
            double k = 0.55 + 0.35 * n + 0.12 * ripple;
            r = 0.08 * k; g = 0.25 * k + 0.04; b = 0.4 * k + 0.06;
            if (ripple > 0.93) { r += 0.2; g += 0.25; b += 0.25; }
        });
        save(ctx, c, "water.bmp");
        c.shade(0, 0, kT, kT, [](int x, int y, double& r, double& g, double& b) {
            double n = tile(x, y, 7212, 4, 5);
            // Noise below 0.45 is clear sky. Cloud is full at about 0.905, where (n - 0.45) * 2.2
            // reaches 1.
            double cloud = std::clamp((n - 0.45) * 2.2, 0.0, 1.0);
            r = 0.25 + 0.55 * cloud; g = 0.35 + 0.5 * cloud; b = 0.6 + 0.35 * cloud;
        });
        save(ctx, c, "sky.bmp");
        c.shade(0, 0, kT, kT, [](int x, int y, double& r, double& g, double& b) {
            const int rows = 8;
            double rh = double(kT) / rows;
            int row = int(y / rh);
            // Roof tiles are 32 px square, with odd rows offset 16 px. The fy / rh term darkens
            // each row towards its top, and a 1.5 px vertical gap separates the tiles.
            double xo = x + (row % 2 ? 16 : 0);
            double fx = std::fmod(xo, 32.0), fy = std::fmod(double(y), rh);
            double n = tile(x, y, 7213, 16, 3);
            double k = (0.55 + 0.4 * n) * (0.5 + 0.5 * fy / rh) * (fx < 1.5 ? 0.4 : 1.0);
            r = 0.35 * k; g = 0.2 * k; b = 0.16 * k;
        });
        save(ctx, c, "roof.bmp");
    }});
    jobs.push_back({"backdrops and sprites", 2, [](const Context& ctx) {
        // Skies are panoramas on a dome: the width once round the horizon (the edges meet),
        // the height from overhead down to the horizon, four times as wide as tall so that
        // a degree is as many pixels across as up. The player looking ahead sees the lower half.
        {
            Canvas c(1024, 256);
            paintNightSky(c, 256, {0.02, 0.02, 0.07}, {0.25, 0.1, 0.12}, 7301, true, true);
            // A quarter of the way to the zenith, a little right of north (+z, where the
            // forest road runs); the picture's middle (u 0.5) is south.
            paintMoon(c, 80, 185, 12);
            paintMountains(c, 256, 40, {0.06, 0.05, 0.08}, 7302, 0, true);
            save(ctx, c, "night.bmp");
        }
        {
            Canvas c(1024, 256);
            paintNightSky(c, 256, {0.2, 0.32, 0.6}, {0.85, 0.7, 0.55}, 7303, false, true);
            paintMountains(c, 256, 34, {0.3, 0.32, 0.4}, 7304, 0, true);
            save(ctx, c, "day.bmp");
        }
        {
            Canvas c(512, 256);
            c.fill({0.05, 0.04, 0.04});
            c.stoneTexture(0, 0, 512, 256, {0.16, 0.13, 0.12}, 7305, 1.2);
            c.vignette(0.6);
            save(ctx, c, "cave.bmp");
        }
        // Sprites on black: a flame, a soft glow and a spark.
        {
            Canvas c(64, 64);
            c.fill({0, 0, 0});
            c.shade(0, 0, 64, 64, [](int x, int y, double& r, double& g, double& b) {
                // u is the horizontal offset from the centre in units of 20 px. v is the height
                // above the bottom, 0 at y 64 and about 1.14 at the top.
                double u = (x - 32) / 20.0, v = (64 - y) / 56.0;
                // The flame narrows to nothing at v 1, with a sine bulge. The 0.05 floor stops the
                // division from blowing up at the tip.
                double width = std::max(0.0, 1 - v) * (0.6 + 0.4 * std::sin(v * 3.1));
                double d = std::abs(u) / std::max(0.05, width);
                // heat is highest at the base centre and falls to 0 at the edge and tip. Red
                // saturates at heat 0.5, green starts above 0.25 and blue above about 0.67, which
                // gives a white-yellow core.
                double heat = std::clamp((1 - d) * (1.2 - v) * 1.5, 0.0, 1.0);
                r = std::min(1.0, heat * 2.0); g = std::clamp(heat * 1.6 - 0.4, 0.0, 1.0); b = std::clamp(heat * 1.5 - 1.0, 0.0, 1.0);
            });
            save(ctx, c, "flame.bmp");
            c.shade(0, 0, 64, 64, [](int x, int y, double& r, double& g, double& b) {
                // Distance from the centre of the 64 px grid, normalised by 32. k falls as (1 -
                // d)^2.2 and is 0 beyond 32 px.
                double d = std::hypot(x - 31.5, y - 31.5) / 32.0;
                double k = std::pow(std::max(0.0, 1 - d), 2.2);
                r = k; g = k * 0.85; b = k * 0.6;
            });
            save(ctx, c, "glow.bmp");
            c.shade(0, 0, 64, 64, [](int x, int y, double& r, double& g, double& b) {
                double dx = std::abs(x - 31.5), dy = std::abs(y - 31.5);
                // The dx * dy term stays small along both axes, so brightness survives there and
                // forms a four-pointed star. Elsewhere the hypot term fades it out.
                double k = std::max(std::pow(std::max(0.0, 1 - dx * dy / 12.0 - std::hypot(dx, dy) / 32), 3.0), 0.0);
                r = k; g = k; b = k * 0.9;
            });
            save(ctx, c, "spark.bmp");
        }
    }});
}

} // namespace tv::assets
