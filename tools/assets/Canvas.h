#pragma once
// A Cairo drawing surface with the text, texture and frame helpers that give every picture of
// the game the same dark-fantasy look, and the writer of 24-bit BMP files.
#include <cairo.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tv::assets {

struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
inline Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

enum class Align { Left, Centre, Right };

struct TextStyle {
    std::string font = "DejaVu Sans Bold 10"; // a Pango font description
    Rgb colour{0.85, 0.8, 0.7};
    Align align = Align::Centre;
    bool vcentre = true;
    double shadow = 0;         // offset of a dark drop shadow in pixels, 0 for none
    double outline = 0;        // width of a dark outline, 0 for none
    Rgb outlineColour{0.02, 0.01, 0.0};
    double glow = 0;           // radius of a coloured glow behind the text, 0 for none
    Rgb glowColour{0.9, 0.3, 0.05};
    bool wrap = true;
    bool engraved = false;     // light edge below, dark edge above: cut into the surface
    double letterSpacing = 0;  // extra space between letters in pixels
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    cairo_t* cr() { return cr_; }
    cairo_surface_t* surface() { return surface_; }

    void fill(Rgb c);
    void setColour(Rgb c, double alpha = 1.0);

    // Text laid out in the box (x, y, w, h).
    void text(const std::string& s, double x, double y, double w, double h, const TextStyle& style);
    // Size of the text as it would be drawn in a box w wide.
    void measure(const std::string& s, const TextStyle& style, double w, double& outW, double& outH);

    // Per-pixel shader over a rectangle: f(x, y, r, g, b) updates the colour in place (0..1).
    void shade(int x0, int y0, int x1, int y1, const std::function<void(int, int, double&, double&, double&)>& f);

    // Shapes of the shared style.
    void roundedRect(double x, double y, double w, double h, double r);
    void bevelFrame(double x, double y, double w, double h, double width, Rgb light, Rgb dark);
    void ornateFrame(double x, double y, double w, double h, Rgb metal);
    void vignette(double strength);
    void stoneTexture(int x0, int y0, int x1, int y1, Rgb base, uint32_t seed, double contrast = 1.0);
    void leatherTexture(int x0, int y0, int x1, int y1, Rgb base, uint32_t seed);
    void flames(double x, double y, double w, double h, uint32_t seed, double phase = 0);
    void fog(double x, double y, double w, double h, uint32_t seed, double density, double phase = 0);

    // Writes a 24-bit BMP. Pure white (the transparent colour of shaped screens) is kept only
    // where keepWhite is true; otherwise it is darkened by one step so no pixel turns see-through.
    bool saveBmp(const std::string& path, bool keepWhite = false);
    // RGB bytes, top row first.
    std::vector<uint8_t> rgbPixels();

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

bool writeBmp24(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbTopDown);
bool writeFile(const std::string& path, const std::string& bytes);
void makeDirs(const std::string& path);

} // namespace tv::assets
