#pragma once
#include <map>
#include <string>
#include <utility>

#include "ui/Font.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace tv::ui {

// Opens the TrueType fonts that stand in for the screens' faces (DejaVu Sans for
// Verdana and every other face) and measures text. One per program.
class TtfFonts {
public:
    TtfFonts();
    ~TtfFonts();
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    // Null when no font file can be opened (text is then left out, never a crash).
    TTF_Font* get(const FontSpec& spec);
    int textWidth(const FontSpec& spec, const std::string& utf8);
    int lineHeight(const FontSpec& spec);

    // Where the font files are looked up; the first found wins.
    static std::string findFontFile(bool bold);

private:
    bool ready_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

}  // namespace tv::ui
