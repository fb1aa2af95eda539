/*
 * Handles UTF-8 text by character rather than by byte, and turns ranged colouring into paragraphs
 * of runs. CharacterStarts gives the byte offset of each character, and the other functions index
 * through it.
 */
#include "lobby/RichText.h"

namespace tv::lobby {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets where each character begins, plus the end.
std::vector<std::size_t> CharacterStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation(s[i])) starts.push_back(i);
    // The final entry is the size: for "aé" (bytes 61 C3 A9) the starts are 0, 1, 3, so character
    // i spans starts[i] to starts[i+1].
    starts.push_back(s.size());
    return starts;
}

}  // namespace

std::string RichParagraph::plainText() const {
    std::string t;
    for (const auto& r : runs) t += r.text;
    return t;
}

std::size_t CharacterCount(const std::string& utf8) { return CharacterStarts(utf8).size() - 1; }

std::string FirstCharacters(const std::string& utf8, std::size_t count) {
    auto starts = CharacterStarts(utf8);
    // A count at or past the number of characters returns the whole text.
    if (count + 1 >= starts.size()) return utf8;
    return utf8.substr(0, starts[count]);
}

std::vector<RichParagraph> ColourText(const std::string& text, Rgb base, const std::vector<ColourRange>& ranges) {
    auto starts = CharacterStarts(text);
    int count = static_cast<int>(starts.size()) - 1;
    std::vector<Rgb> colours(static_cast<std::size_t>(count), base);
    for (const auto& r : ranges) {
        // The box's positions run two ahead of the line's own (the break before it).
        int from = std::max(0, r.start - 2);
        // Clipped to the text: start 2 with length 3 colours characters 0 to 2, and a length of 0
        // or less colours nothing.
        int to = std::min(count, r.start - 2 + r.length);
        for (int i = from; i < to; ++i) colours[static_cast<std::size_t>(i)] = r.colour;
    }
    std::vector<RichParagraph> paragraphs(1);
    for (int i = 0; i < count; ++i) {
        std::size_t at = starts[static_cast<std::size_t>(i)];
        std::string ch = text.substr(at, starts[static_cast<std::size_t>(i) + 1] - at);
        // CR and LF count as characters for the ranges but are not shown; each LF starts a
        // paragraph with default style.
        if (ch == "\r") continue;
        if (ch == "\n") {
            paragraphs.emplace_back();
            continue;
        }
        auto& runs = paragraphs.back().runs;
        Rgb c = colours[static_cast<std::size_t>(i)];
        if (runs.empty() || !(runs.back().colour == c)) runs.push_back({"", c});
        runs.back().text += ch;
    }
    return paragraphs;
}

}  // namespace tv::lobby
