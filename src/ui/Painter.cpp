/*
 * Holds the text helpers any Painter can use: point-to-pixel font sizing, UTF-8 decoding with a
 * Latin-1 fallback, UTF-8 encoding, and line breaking and boxed drawing. drawTextBox gets its
 * lines from wrapText, which measures through the painter, then draws them one line height apart.
 * drawSceneView hands the painter to the view so the view draws itself.
 */
#include "ui/Painter.h"

#include <cmath>

#include "ui/SceneView.h"

namespace tv::ui {

void Painter::drawSceneView(SceneView& view) { view.draw(*this); }

int FontSpec::pixelSize() const {
    // Points are 1/72 inch; the screens were laid out at 96 dots per inch.
    int px = static_cast<int>(std::lround(points * 96.0f / 72.0f));
    return px < 1 ? 1 : px;
}

std::u32string toU32(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the count of continuation bytes: 110xxxxx one, 1110xxxx
        // two, 11110xxx three; a lone continuation byte or 11111xxx gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence that would run past the end of the string also falls back, one byte at a
        // time.
        if (extra < 0 || i + extra >= s.size()) {
            // Not UTF-8: treat the byte as Latin-1, as the game's own files are.
            out.push_back(c);
            ++i;
            continue;
        }
        // Keeps only the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Only the lead byte falls back; decoding resumes at the next byte, so the following
            // bytes are read afresh.
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Picks 1 to 4 bytes by the code point's range; 0xE9 becomes C3 A9.
std::string toUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Splits at each newline and drops carriage returns; when wrapping, the line is measured after
// each added character and broken once it is wider than width.
std::vector<std::u32string> wrapText(Painter& painter, const FontSpec& font, const std::u32string& text, int width,
                                     bool wrap) {
    std::vector<std::u32string> lines;
    std::u32string line;
    auto flush = [&] {
        lines.push_back(line);
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\r') continue;
        if (c == U'\n') {
            flush();
            continue;
        }
        line.push_back(c);
        // A single character is kept even when wider than the box, so every line holds at least
        // one.
        if (!wrap || painter.textWidth(font, line) <= width || line.size() == 1) continue;
        // Too wide: break at the last blank, or before this character when there is none.
        std::size_t blank = line.find_last_of(U' ', line.size() - 2);
        std::u32string rest;
        if (blank != std::u32string::npos && blank > 0) {
            rest = line.substr(blank + 1);
            line.erase(blank);
        } else {
            // No usable blank: the character that overflowed starts the next line.
            rest = line.substr(line.size() - 1);
            line.pop_back();
        }
        flush();
        line = rest;
    }
    // Empty text still yields one empty line, while a trailing newline adds none: "a\n" gives just
    // "a".
    if (!line.empty() || lines.empty()) flush();
    return lines;
}

void drawTextBox(Painter& painter, const FontSpec& font, const std::u32string& text, const Rect& box, Colour c,
                 Align align, bool wrap) {
    int lineH = painter.lineHeight(font);
    int y = box.y;
    for (const auto& line : wrapText(painter, font, text, box.w, wrap)) {
        // A line that would start below the box is not drawn; the last one drawn may run past the
        // bottom.
        if (y >= box.y + box.h) break;
        int x = box.x;
        if (align != Align::Left) {
            // Right alignment puts all the free width on the left and centring half of it; a line
            // wider than the box gets negative free width and starts left of box.x.
            int free = box.w - painter.textWidth(font, line);
            x += align == Align::Centre ? free / 2 : free;
        }
        painter.drawText(font, line, {x, y}, c);
        y += lineH;
    }
}

}  // namespace tv::ui
