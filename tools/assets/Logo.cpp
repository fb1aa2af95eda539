// The lobby's animated logo, 3d/tv.gif (107 x 83): the vale's thorned crest with a flickering
// flame. Animated GIFs are written with giflib in a fixed colour cube so every run gives the
// same bytes.
#include "Generator.h"
#include "Rng.h"
#include "Scenery.h"
#include "Theme.h"

#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace tv::assets {

namespace {

// Twelve frames at the 8-centisecond delay passed in addLogoJobs make one pass of the animation
// last 0.96 s.
constexpr int kW = 107, kH = 83, kFrames = 12;

// A 6 x 7 x 6 colour cube (252 colours): plenty for a small painted logo.
int cubeIndex(int r, int g, int b) { return (r * 5 + 127) / 255 * 42 + (g * 6 + 127) / 255 * 6 + (b * 5 + 127) / 255; }

// Paints frame f onto the shared canvas, filling it first so nothing from the previous frame
// survives; every other input is a constant, so the frame depends on f alone.
void paintFrame(Canvas& c, int f) {
    // phase runs 0, 1/12, up to 11/12 and never reaches 1, so frame 0 is not repeated at the end
    // of the loop.
    double phase = f / double(kFrames);
    c.fill({0.03, 0.02, 0.02});
    c.flames(0, 20, kW, kH - 20, 7401, phase * 2);
    cairo_t* cr = c.cr();
    // Shield crest.
    double cx = kW / 2.0, cy = 36;
    // The shield's flat top spans 48 px at y = 12, and its two curves meet in a point at y = 62.
    cairo_move_to(cr, cx - 24, cy - 24);
    cairo_line_to(cr, cx + 24, cy - 24);
    cairo_curve_to(cr, cx + 24, cy + 4, cx + 12, cy + 18, cx, cy + 26);
    cairo_curve_to(cr, cx - 12, cy + 18, cx - 24, cy + 4, cx - 24, cy - 24);
    cairo_close_path(cr);
    // Copied because cairo_stroke clears the current path; the copy is needed again below to clip
    // the glint.
    cairo_path_t* shield = cairo_copy_path(cr);
    c.setColour(theme::kBlood);
    // Preserving the outline lets the gold border be stroked along the same path.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    c.setColour(theme::kGold);
    cairo_stroke(cr);
    paintThorns(c, cx - 18, cy + 14, 40, -1.0, 3, 7402, {0.05, 0.03, 0.02});
    paintThorns(c, cx + 18, cy + 14, 40, -2.1, 3, 7403, {0.05, 0.03, 0.02});
    // A glint that sweeps across the crest, inside its outline.
    cairo_save(cr);
    // Clears whatever path the thorn painting left, so the clip is the shield alone; cairo_restore
    // drops the clip again before the title text.
    cairo_new_path(cr);
    cairo_append_path(cr, shield);
    cairo_clip(cr);
    cairo_path_destroy(shield);
    // With cx = 53.5 the glint centre moves from 13.5 at frame 0 to about 86.8 at frame 11. The
    // shield spans 29.5 to 77.5, so at frame 0 the 14 px glint lies wholly outside it and the clip
    // hides it.
    double gx = cx - 40 + 80 * phase;
    cairo_pattern_t* g = cairo_pattern_create_radial(gx, cy - 10, 0, gx, cy - 10, 14);
    // Fades from 70% opacity at the centre to fully clear at radius 14.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, gx, cy - 10, 14, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    TextStyle s;
    s.font = "DejaVu Serif Condensed Bold 11";
    s.colour = theme::kGold;
    s.outline = 1.2;
    s.wrap = false;
    // The title sits in a 20 px band starting at y = 61, just above the bottom edge.
    c.text("THORNVALE", 0, kH - 22, kW, 20, s);
}

} // namespace

void addLogoJobs(std::vector<Job>& jobs) {
    jobs.push_back({"lobby logo", 1, [](const Context& ctx) {
        // The directory must exist before giflib opens its file inside it.
        makeDirs(ctx.path("3d"));
        writeAnimatedGif(ctx.path("3d/tv.gif"), kW, kH, kFrames, 8, paintFrame);
    }});
}

// Writes to a .part file and renames it onto path only after every giflib call has succeeded, so
// path never holds a partly written GIF.
void writeAnimatedGif(const std::string& path, int width, int height, int frames, int delayCs,
                      const std::function<void(Canvas&, int)>& paint) {
    std::string tmp = path + ".part";
    int err = 0;
    GifFileType* gif = EGifOpenFileName(tmp.c_str(), false, &err);
    if (!gif) throw std::runtime_error("cannot write " + tmp);
    // The loop block and the per-frame delays are GIF89 extensions, so that format is selected
    // here.
    EGifSetGifVersion(gif, true);
    GifColorType colours[256] = {};
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b) {
                // The palette follows cubeIndex's layout: red and blue step by 51, green by 255/6.
                // Pixel (255, 128, 0) maps to 5·42 + 3·6 + 0 = 228, whose entry is (255, 127, 0).
                // Entries 252 to 255 stay black.
                GifColorType& col = colours[r * 42 + g * 6 + b];
                col.Red = GifByteType(r * 51); col.Green = GifByteType(g * 255 / 6); col.Blue = GifByteType(b * 51);
            }
    ColorMapObject* map = GifMakeMapObject(256, colours);
    // Every later step is chained onto ok, so the first failure skips the rest while the file is
    // still closed below.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    // Loop for ever (the NETSCAPE2.0 application block).
    unsigned char loop[3] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    // One canvas is reused for every frame, so paint must cover the whole image each time.
    Canvas c(width, height);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int f = 0; f < frames && ok; ++f) {
        paint(c, f);
        // Each frame is a full, opaque image at the origin that is left in place, so no frame
        // relies on transparency; the delay is in hundredths of a second.
        GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, delayCs, NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
        std::vector<uint8_t> px = c.rgbPixels();
        for (int y = 0; y < height && ok; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &px[(size_t(y) * size_t(width) + size_t(x)) * 3];
                line[size_t(x)] = GifPixelType(cubeIndex(p[0], p[1], p[2]));
            }
            ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    // The close is evaluated before ok, so the handle is released even after an earlier failure.
    ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
    // giflib creates its file for the owner only; the web host may serve it as another user.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

} // namespace tv::assets
