#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tv::lobby {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A piece of text in one style, as the lobby's rich text boxes show it.
struct RichRun {
    std::string text;  // UTF-8
    Rgb colour;
    bool bold = true;
    float points = 8;  // the lobby's paragraphs are Verdana 8 bold
    bool operator==(const RichRun&) const = default;
};

enum class RichAlign { Left, Centre, Right };

struct RichParagraph {
    std::vector<RichRun> runs;
    RichAlign align = RichAlign::Left;
    std::string plainText() const;
    bool operator==(const RichParagraph&) const = default;
};

// A colour laid over part of a line: start and length count characters
// (code points) as the rich text box of the lobby counts them, where the
// line's text begins two characters after the start L = 0 (the paragraph
// break before it).
struct ColourRange {
    int start;
    int length;
    Rgb colour;
};

// Colours text (whose paragraph breaks are CR LF, each two characters) by
// ranges applied in order, the later over the earlier, and cuts it into
// paragraphs of runs. Characters no range covers keep `base`.
std::vector<RichParagraph> ColourText(const std::string& text, Rgb base, const std::vector<ColourRange>& ranges);

// Counts and cuts by characters, not bytes.
std::size_t CharacterCount(const std::string& utf8);
std::string FirstCharacters(const std::string& utf8, std::size_t count);

}  // namespace tv::lobby
