/*
 * Starts SDL_ttf, or uses it if it is already running, and opens DejaVu Sans, regular or bold,
 * from a few fixed folders. It caches one font per boldness and pixel size. Failures are cached as
 * null, so each key is looked up and reported only once. Measuring falls back to a width of 0 or
 * to the spec's pixel size when no font is open.
 */
#include "ui/TtfText.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>

namespace tv::ui {

TtfFonts::TtfFonts() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) std::fprintf(stderr, "thornvale: cannot start the font library: %s\n", TTF_GetError());
}

TtfFonts::~TtfFonts() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

std::string TtfFonts::findFontFile(bool bold) {
    // Only boldness picks the file; any face named in the spec maps to DejaVu Sans.
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"}) {
        std::string path = std::string(dir) + name;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return path;
    }
    return {};
}

TTF_Font* TtfFonts::get(const FontSpec& spec) {
    if (!ready_) return nullptr;
    auto key = std::make_pair(spec.bold, spec.pixelSize());
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    std::string file = findFontFile(spec.bold);
    if (!file.empty()) font = TTF_OpenFont(file.c_str(), key.second);  // 72 dpi: points are pixels
    if (!font) std::fprintf(stderr, "thornvale: cannot open the font DejaVu Sans (fonts-dejavu-core)\n");
    // A null result is stored as well, so later calls do not search the disk again.
    fonts_[key] = font;
    return font;
}

int TtfFonts::textWidth(const FontSpec& spec, const std::string& utf8) {
    TTF_Font* font = get(spec);
    int w = 0;
    int h = 0;
    // An empty string returns 0 without calling SDL_ttf.
    if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TtfFonts::lineHeight(const FontSpec& spec) {
    TTF_Font* font = get(spec);
    // Without a font, the line height is the pixel size itself.
    return font ? TTF_FontLineSkip(font) : spec.pixelSize();
}

}  // namespace tv::ui
