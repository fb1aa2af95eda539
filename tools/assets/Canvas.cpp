/*
 * Draws the game's pictures on a Cairo RGB24 image surface and saves them as 24-bit BMP files.
 * Text goes through makeLayout, which builds a Pango layout on a per-thread font map with a fixed
 * resolution and fixed font options; measure and text share it, so measured sizes match drawn
 * ones. The texture and effect methods all run through shade, which reads each pixel's bytes from
 * the surface, lets a callback change them and writes them back. saveBmp gets top-down RGB bytes
 * from rgbPixels, writeBmp24 adds the header and writes padded bottom-up rows, and writeFile
 * stores the result through a temporary file and a rename.
 */
#include "Canvas.h"

#include "Rng.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace tv::assets {

namespace {

// One Pango font map per thread: Pango's shared default map is not meant for several threads.
PangoFontMap* threadFontMap() {
    // The holder is thread_local, so each thread builds its own map on first call and unrefs it
    // when the thread ends.
    thread_local struct Holder {
        PangoFontMap* map = pango_cairo_font_map_new();
        ~Holder() { g_object_unref(map); }
    } holder;
    return holder.map;
}

PangoLayout* makeLayout(cairo_t* cr, const std::string& s, const TextStyle& style, double w) {
    PangoContext* ctx = pango_font_map_create_context(threadFontMap());
    // At 96 dpi a point is 96/72 pixels, so a 10 pt font is about 13.3 px tall on every machine.
    pango_cairo_context_set_resolution(ctx, 96);
    // Fixed rendering options so the output does not depend on the desktop's settings.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    // Copies the Cairo target's transform and options into the context, so layout metrics match
    // where the text is drawn.
    pango_cairo_update_context(cr, ctx);
    PangoLayout* layout = pango_layout_new(ctx);
    // The layout holds its own reference to the context, so the local one can be dropped here.
    g_object_unref(ctx);
    PangoFontDescription* desc = pango_font_description_from_string(style.font.c_str());
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (style.letterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        // Pango works in units of PANGO_SCALE (1024) per pixel: a spacing of 1.5 px becomes 1536.
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    // Without a positive width the layout is as wide as its longest line, so text() places
    // unwrapped text itself.
    if (style.wrap && w > 0) {
        pango_layout_set_width(layout, int(w * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    pango_layout_set_alignment(layout, style.align == Align::Left    ? PANGO_ALIGN_LEFT
                                       : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, s.c_str(), -1);
    return layout;
}

} // namespace

Canvas::Canvas(int width, int height) : w_(width), h_(height) {
    // RGB24 keeps each pixel in 32 bits with the top byte unused; the black fill gives the surface
    // defined contents.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cr_ = cairo_create(surface_);
    fill({0, 0, 0});
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::fill(Rgb c) {
    // Save and restore keep the fill colour from becoming the source of later drawing.
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// Unlike fill, this leaves the new source in place for the fills and strokes that follow.
void Canvas::setColour(Rgb c, double alpha) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }

void Canvas::measure(const std::string& s, const TextStyle& style, double w, double& outW, double& outH) {
    PangoLayout* layout = makeLayout(cr_, s, style, w);
    int lw, lh;
    pango_layout_get_pixel_size(layout, &lw, &lh);
    outW = lw;
    outH = lh;
    g_object_unref(layout);
}

void Canvas::text(const std::string& s, double x, double y, double w, double h, const TextStyle& style) {
    PangoLayout* layout = makeLayout(cr_, s, style, w);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double ty = y;
    // Logical height is used, not ink: with h = 60 and a 20 px high layout, ty = y + 20.
    if (style.vcentre) ty = y + (h - logical.height) / 2.0;
    double tx = x;
    // Wrapped text is already aligned inside w by Pango; only unwrapped text is placed by hand,
    // e.g. centred in w = 150 with width 50 gives tx = x + 50.
    if (!(style.wrap && w > 0)) {
        if (style.align == Align::Centre) tx = x + (w - logical.width) / 2.0;
        else if (style.align == Align::Right) tx = x + w - logical.width;
    }
    cairo_save(cr_);
    // Each call starts a fresh path and appends the glyph outlines at the offset, so the effects
    // below can fill or stroke the same shape.
    auto pathAt = [&](double dx, double dy) {
        cairo_new_path(cr_);
        cairo_move_to(cr_, tx + dx, ty + dy);
        pango_cairo_layout_path(cr_, layout);
    };
    // Six strokes from widest to narrowest at alpha 0.07 pile up near the letters and fade
    // outwards; glow 3 gives widths 6 down to 1 px.
    if (style.glow > 0) {
        for (int i = 6; i >= 1; --i) {
            pathAt(0, 0);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr_, style.glow * i / 3.0);
            setColour(style.glowColour, 0.07);
            cairo_stroke(cr_);
        }
    }
    // Effects are painted back to front: glow, shadow, engraving, outline, then the letters at the
    // end.
    if (style.shadow > 0) {
        pathAt(style.shadow, style.shadow);
        setColour({0, 0, 0}, 0.85);
        cairo_fill(cr_);
    }
    // A light copy one pixel lower and a dark copy one pixel higher leave only thin edges once the
    // letters cover the middle.
    if (style.engraved) {
        pathAt(0, 1);
        setColour(mix(style.colour, {1, 1, 1}, 0.5), 0.35);
        cairo_fill(cr_);
        pathAt(0, -1);
        setColour({0, 0, 0}, 0.8);
        cairo_fill(cr_);
    }
    if (style.outline > 0) {
        pathAt(0, 0);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        // The stroke is centred on the glyph edge and its inner half is covered by the letters, so
        // doubling leaves outline pixels outside.
        cairo_set_line_width(cr_, style.outline * 2);
        setColour(style.outlineColour);
        cairo_stroke(cr_);
    }
    cairo_move_to(cr_, tx, ty);
    setColour(style.colour);
    pango_cairo_show_layout(cr_, layout);
    // Restores the source and line settings changed by the effects.
    cairo_restore(cr_);
    g_object_unref(layout);
}

void Canvas::shade(int x0, int y0, int x1, int y1, const std::function<void(int, int, double&, double&, double&)>& f) {
    // Flush writes pending Cairo drawing to memory before the raw bytes are read; mark_dirty
    // afterwards tells Cairo they changed.
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // The rectangle is clipped to the surface with x1 and y1 exclusive; an empty or inverted one
    // changes nothing.
    x0 = std::max(0, x0); y0 = std::max(0, y0);
    x1 = std::min(w_, x1); y1 = std::min(h_, y1);
    for (int y = y0; y < y1; ++y) {
        // Rows are addressed by stride, which can exceed width * 4.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = x0; x < x1; ++x) {
            uint32_t p = row[x];
            double r = ((p >> 16) & 255) / 255.0, g = ((p >> 8) & 255) / 255.0, b = (p & 255) / 255.0;
            f(x, y, r, g, b);
            // Values are clamped, then rounded: 0.5 becomes 128.
            auto q = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
            row[x] = (q(r) << 16) | (q(g) << 8) | q(b);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

void Canvas::roundedRect(double x, double y, double w, double h, double r) {
    // Only adds a closed sub-path; the caller picks the source and fills or strokes it.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::bevelFrame(double x, double y, double w, double h, double width, Rgb light, Rgb dark) {
    cairo_save(cr_);
    // Top and left edges light, bottom and right dark.
    cairo_new_path(cr_);
    // One polygon covers the top and left bands, its inner corner at (x + width, y + width).
    cairo_move_to(cr_, x, y + h);
    cairo_line_to(cr_, x, y);
    cairo_line_to(cr_, x + w, y);
    cairo_line_to(cr_, x + w - width, y + width);
    cairo_line_to(cr_, x + width, y + width);
    cairo_line_to(cr_, x + width, y + h - width);
    cairo_close_path(cr_);
    setColour(light);
    cairo_fill(cr_);
    cairo_new_path(cr_);
    // The dark polygon covers the right and bottom bands, meeting the light one along the
    // diagonals at the top-right and bottom-left corners.
    cairo_move_to(cr_, x + w, y);
    cairo_line_to(cr_, x + w, y + h);
    cairo_line_to(cr_, x, y + h);
    cairo_line_to(cr_, x + width, y + h - width);
    cairo_line_to(cr_, x + w - width, y + h - width);
    cairo_line_to(cr_, x + w - width, y + width);
    cairo_close_path(cr_);
    setColour(dark);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::ornateFrame(double x, double y, double w, double h, Rgb metal) {
    cairo_save(cr_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    // Outer dark line, metal band with a vertical sheen, inner dark line.
    cairo_rectangle(cr_, x + 0.5, y + 0.5, w - 1, h - 1);
    setColour({0.02, 0.015, 0.01});
    cairo_set_line_width(cr_, 1);
    cairo_stroke(cr_);
    cairo_pattern_t* pat = cairo_pattern_create_linear(x, y, x, y + h);
    // Cairo clamps stop components to 0..1, so the 1.3 highlight saturates on bright metals.
    cairo_pattern_add_color_stop_rgb(pat, 0.0, metal.r * 1.3, metal.g * 1.3, metal.b * 1.3);
    cairo_pattern_add_color_stop_rgb(pat, 0.5, metal.r * 0.6, metal.g * 0.6, metal.b * 0.6);
    cairo_pattern_add_color_stop_rgb(pat, 1.0, metal.r * 1.1, metal.g * 1.1, metal.b * 1.1);
    cairo_rectangle(cr_, x + 2.5, y + 2.5, w - 5, h - 5);
    cairo_set_source(cr_, pat);
    cairo_set_line_width(cr_, 3);
    cairo_stroke(cr_);
    cairo_pattern_destroy(pat);
    cairo_rectangle(cr_, x + 4.5, y + 4.5, w - 9, h - 9);
    setColour({0.03, 0.02, 0.01});
    cairo_set_line_width(cr_, 1);
    cairo_stroke(cr_);
    // Corner studs.
    double cx[4] = {x + 3, x + w - 3, x + 3, x + w - 3};
    double cy[4] = {y + 3, y + 3, y + h - 3, y + h - 3};
    for (int i = 0; i < 4; ++i) {
        // The gradient's focus is shifted up-left by one pixel, so each stud looks lit from that
        // side.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx[i] - 1, cy[i] - 1, 0.5, cx[i], cy[i], 5);
        cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, metal.r * 1.8), std::min(1.0, metal.g * 1.8), std::min(1.0, metal.b * 1.8));
        cairo_pattern_add_color_stop_rgb(g, 1, metal.r * 0.4, metal.g * 0.4, metal.b * 0.4);
        cairo_new_path(cr_);
        cairo_arc(cr_, cx[i], cy[i], 4.5, 0, 2 * M_PI);
        cairo_set_source(cr_, g);
        cairo_fill(cr_);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr_);
}

void Canvas::vignette(double strength) {
    cairo_save(cr_);
    // r is half the diagonal: on 800 x 600 it is 500, so the shade starts 175 px from the centre
    // and reaches full strength at the corners.
    double cx = w_ / 2.0, cy = h_ / 2.0, r = std::hypot(cx, cy);
    cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, r * 0.35, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(pat, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(pat, 1, 0, 0, 0, strength);
    cairo_set_source(cr_, pat);
    cairo_paint(cr_);
    cairo_pattern_destroy(pat);
    cairo_restore(cr_);
}

void Canvas::stoneTexture(int x0, int y0, int x1, int y1, Rgb base, uint32_t seed, double contrast) {
    shade(x0, y0, x1, y1, [&](int x, int y, double& r, double& g, double& b) {
        double n = fbm(x / 38.0, y / 38.0, seed, 5);
        double fine = valueNoise(x / 2.5, y / 2.5, seed + 7);
        double crack = std::abs(fbm(x / 60.0, y / 60.0, seed + 3, 4) - 0.5);
        // Brightness starts at 0.55 and moves with 38 px blotches and 2.5 px grain, both scaled by
        // contrast.
        double k = 0.55 + (n - 0.5) * 0.9 * contrast + (fine - 0.5) * 0.18 * contrast;
        // A vein is a pixel where the slow 60 px noise lies very close to 0.5.
        if (contrast >= 1.0 && crack < 0.012) k *= 0.55; // veins only in rough, raw stone
        r = base.r * k; g = base.g * k; b = base.b * k;
    });
}

void Canvas::leatherTexture(int x0, int y0, int x1, int y1, Rgb base, uint32_t seed) {
    shade(x0, y0, x1, y1, [&](int x, int y, double& r, double& g, double& b) {
        double n = fbm(x / 9.0, y / 9.0, seed, 3);
        double big = fbm(x / 80.0, y / 80.0, seed + 11, 3);
        // Fine 9 px grain is weighted less than the broad 80 px mottling.
        double k = 0.6 + (n - 0.5) * 0.35 + (big - 0.5) * 0.6;
        r = base.r * k; g = base.g * k; b = base.b * k;
    });
}

void Canvas::flames(double x, double y, double w, double h, uint32_t seed, double phase) {
    shade(int(x), int(y), int(x + w), int(y + h), [&](int px, int py, double& r, double& g, double& b) {
        double v = (py - y) / h; // 0 at the top, 1 at the bottom
        // Tall, rising tongues: noise stretched upwards and scrolled by the phase, ridged for sharp edges.
        double n = fbm(px / 16.0, py / 42.0 + phase * 2.5, seed, 5);
        double ridge = 1 - std::abs(fbm(px / 28.0, py / 70.0 + phase * 1.7, seed + 5, 4) * 2 - 1);
        // The base term runs from -0.5 at the top to 1.05 at the bottom, so the top stays dark
        // unless noise lifts it; the ridge term weighs most near the top.
        double heat = v * 1.55 - 0.5 + (n - 0.5) * 1.5 + ridge * 0.35 * (1 - v);
        heat = std::clamp(heat, 0.0, 1.0);
        // Black -> deep red -> orange -> yellow, white-hot at the base.
        double fr = std::clamp(heat * 2.4, 0.0, 1.0);
        double fg = std::clamp(heat * 2.0 - 0.65, 0.0, 0.97);
        double fb = std::clamp(heat * 2.4 - 1.75, 0.0, 0.6);
        double a = std::clamp(heat * 2.0, 0.0, 1.0);
        // Blended over the existing pixel, so heat 0 leaves the background untouched.
        r = r * (1 - a) + fr * a; g = g * (1 - a) + fg * a; b = b * (1 - a) + fb * a;
    });
}

void Canvas::fog(double x, double y, double w, double h, uint32_t seed, double density, double phase) {
    shade(int(x), int(y), int(x + w), int(y + h), [&](int px, int py, double& r, double& g, double& b) {
        double n = fbm(px / 70.0 + phase, py / 35.0, seed, 4);
        double v = (py - y) / h;
        double edge = std::clamp(std::min(v, 1 - v) * 4.0, 0.0, 1.0); // soft top and bottom
        // edge * edge * (3 - 2 * edge) is a smoothstep: v = 0.1 gives edge 0.4 and a factor of
        // 0.352.
        double a = std::clamp((n - 0.35) * 1.8, 0.0, 1.0) * density * edge * edge * (3 - 2 * edge);
        r = r * (1 - a) + 0.62 * a; g = g * (1 - a) + 0.66 * a; b = b * (1 - a) + 0.7 * a;
    });
}

std::vector<uint8_t> Canvas::rgbPixels() {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // The size is computed in size_t so large surfaces do not overflow int.
    std::vector<uint8_t> out(size_t(w_) * h_ * 3);
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w_; ++x) {
            uint32_t p = row[x];
            uint8_t* o = &out[(size_t(y) * w_ + x) * 3];
            o[0] = (p >> 16) & 255; o[1] = (p >> 8) & 255; o[2] = p & 255;
        }
    }
    return out;
}

bool Canvas::saveBmp(const std::string& path, bool keepWhite) {
    std::vector<uint8_t> px = rgbPixels();
    // Each pure white pixel becomes 254, 254, 254.
    if (!keepWhite) {
        for (size_t i = 0; i + 2 < px.size(); i += 3)
            if (px[i] == 255 && px[i + 1] == 255 && px[i + 2] == 255) px[i] = px[i + 1] = px[i + 2] = 254;
    }
    return writeBmp24(path, w_, h_, px);
}

bool writeBmp24(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    // BMP rows are padded to four bytes: width 101 needs 303 bytes, stored as 304.
    int rowBytes = (width * 3 + 3) & ~3;
    uint32_t imageSize = uint32_t(rowBytes) * height;
    // 54 bytes are the 14-byte file header plus the 40-byte info header; fields left at zero
    // include compression.
    std::string out(54 + imageSize, '\0');
    auto put16 = [&](size_t at, uint16_t v) { out[at] = char(v & 255); out[at + 1] = char(v >> 8); };
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 255); };
    out[0] = 'B'; out[1] = 'M';
    put32(2, 54 + imageSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    // A positive height means rows are stored bottom-up.
    put32(22, uint32_t(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, imageSize);
    // 2835 pixels per metre.
    put32(38, 2835); // 72 dpi
    put32(42, 2835);
    for (int y = 0; y < height; ++y) {
        // rgb must hold width * height * 3 bytes, top row first; each row is flipped here and
        // written as BGR.
        const uint8_t* src = &rgb[size_t(height - 1 - y) * width * 3]; // rows bottom-up
        char* dst = &out[54 + size_t(y) * rowBytes];
        for (int x = 0; x < width; ++x) {
            dst[x * 3] = char(src[x * 3 + 2]);
            dst[x * 3 + 1] = char(src[x * 3 + 1]);
            dst[x * 3 + 2] = char(src[x * 3]);
        }
    }
    return writeFile(path, out);
}

bool writeFile(const std::string& path, const std::string& bytes) {
    // Errors from creating folders are ignored; a missing folder then makes fopen fail and the
    // call return false.
    makeDirs(std::filesystem::path(path).parent_path().string());
    // Write beside and rename, so an interrupted run never leaves half a file under the real name.
    std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    // Both the write and the close must succeed; otherwise the partial file is deleted.
    if (!ok) { std::remove(tmp.c_str()); return false; }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

void makeDirs(const std::string& path) {
    // An empty path means the current folder, so there is nothing to create.
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
}

} // namespace tv::assets
