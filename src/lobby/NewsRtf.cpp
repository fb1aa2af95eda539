/*
 * Turns news rich text into styled paragraphs in one pass over its bytes. read() pushes the
 * current Style at each { and restores it at the matching }. Control words go through controlWord
 * and apply, and plain bytes go to text, which either feeds the colour table or becomes runs
 * through emit. Group depth, paragraph count, word length and numbers are bounded, so damaged
 * input only loses text.
 */
#include "lobby/NewsRtf.h"

#include <cctype>
#include <string>

#include "lobby/WireText.h"

namespace tv::lobby {

namespace {

// Groups deeper than this are not stacked; overflow_ counts them so that their closing braces
// restore nothing.
constexpr std::size_t kMaxDepth = 200;
// Past this many paragraphs, breaks are ignored and the text continues on the last paragraph.
constexpr std::size_t kMaxParagraphs = 5000;

// The state a group carries: copied onto stack_ at each { and restored at the matching }, so a \b
// or \cf inside braces ends with them.
struct Style {
    bool bold = false;
    int colour = 0;
    int halfPoints = 24;
    int unicodeSkip = 1;
    bool skip = false;  // inside a destination whose text is not shown
    bool colourTable = false;
};

bool IsSkippedDestination(const std::string& word) {
    static const char* const words[] = {"fonttbl", "stylesheet", "info",    "pict",   "header", "footer",
                                        "headerl", "headerr",    "footerl", "footerr", "object", "listtable",
                                        "listoverridetable", "rsidtbl", "generator", "themedata", "datastore",
                                        "latentstyles", "xmlnstbl", "filetbl", "revtbl", "field", "fldinst"};
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

// Control words that stand for one character.
const char* SymbolText(const std::string& word) {
    static const std::pair<const char*, const char*> symbols[] = {
        {"tab", " "},
        {"emdash", "\xE2\x80\x94"},
        {"endash", "\xE2\x80\x93"},
        {"bullet", "\xE2\x80\xA2"},
        {"lquote", "\xE2\x80\x98"},
        {"rquote", "\xE2\x80\x99"},
        {"ldblquote", "\xE2\x80\x9C"},
        {"rdblquote", "\xE2\x80\x9D"},
    };
    for (const auto& [w, text] : symbols)
        if (word == w) return text;
    return nullptr;
}

class Reader {
public:
    // Paragraph 0 exists from the start, and read() never pops the last paragraph, so
    // paragraphs_.back() is valid throughout.
    Reader(std::string_view rtf, Rgb defaultColour) : in_(rtf), defaultColour_(defaultColour) {
        paragraphs_.emplace_back();
        colours_.push_back(defaultColour);
    }

    std::vector<RichParagraph> read() {
        while (pos_ < in_.size()) {
            char c = in_[pos_++];
            if (c == '{') {
                if (stack_.size() < kMaxDepth) stack_.push_back(style_);
                else ++overflow_;
                pendingSkip_ = 0;
            } else if (c == '}') {
                closeGroup();
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                // Line ends in the source mean nothing.
            } else {
                text(static_cast<unsigned char>(c));
            }
        }
        while (paragraphs_.size() > 1 && paragraphs_.back().runs.empty()) paragraphs_.pop_back();
        return std::move(paragraphs_);
    }

private:
    void closeGroup() {
        // The colour table's closing brace keeps a last colour that had no terminating semicolon.
        if (style_.colourTable && haveColour_) colours_.push_back(current_);
        haveColour_ = false;
        // A brace that closes an unstacked group only lowers the count, so stack_ stays paired
        // with the groups it saved.
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (!stack_.empty()) {
            style_ = stack_.back();
            stack_.pop_back();
        }
    }

    // Text one Windows-1252 byte at a time; a \u fallback is skipped here.
    void text(unsigned char byte) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (style_.colourTable) {
            // Inside the table, the only text that matters is the ; ending an entry. An entry with
            // no \red, \green or \blue, such as the leading one in {\colortbl;...}, becomes the
            // default colour.
            if (byte == ';') {
                colours_.push_back(haveColour_ ? current_ : defaultColour_);
                current_ = {};
                haveColour_ = false;
            }
            return;
        }
        // Control bytes are dropped; each other byte is converted as one Windows-1252 character.
        if (style_.skip || byte < 0x20 || byte == 0x7F) return;
        emit(WireToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1)));
    }

    void emit(const std::string& utf8) {
        if (style_.skip || style_.colourTable) return;
        RichRun run{utf8, colourOf(style_.colour), style_.bold, static_cast<float>(style_.halfPoints) / 2.0f};
        auto& runs = paragraphs_.back().runs;
        // Text in the same style as the last run joins it, so \b Hello \b0 world gives two runs
        // rather than one per character.
        if (!runs.empty() && runs.back().colour == run.colour && runs.back().bold == run.bold &&
            runs.back().points == run.points)
            runs.back().text += utf8;
        else
            runs.push_back(std::move(run));
    }

    Rgb colourOf(int index) const {
        // Index 0, negative indices and indices past the table take the default. With
        // {\colortbl;\red255\green0\blue0;}, \cf1 is red and \cf2 is the default.
        if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size()) return defaultColour_;
        return colours_[static_cast<std::size_t>(index)];
    }

    void newParagraph() {
        if (style_.skip || style_.colourTable) return;
        if (paragraphs_.size() >= kMaxParagraphs) return;
        // A new paragraph keeps the previous alignment until \pard, \ql, \qc or \qr changes it.
        RichAlign align = paragraphs_.back().align;
        paragraphs_.emplace_back();
        paragraphs_.back().align = align;
    }

    void controlWord() {
        if (pos_ >= in_.size()) return;
        char c = in_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        std::string word;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) && word.size() < 32)
            word += in_[pos_++];
        bool hasNumber = false;
        long number = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
            hasNumber = true;
            // Digits after the value reaches 100000000 are read but not added, so long numbers
            // cannot overflow.
            if (number < 100000000) number = number * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative) number = -number;
        // One space after a control word is its delimiter, not text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        apply(word, hasNumber, number);
    }

    void controlSymbol(char c) {
        switch (c) {
            case '\\': case '{': case '}': text(static_cast<unsigned char>(c)); break;
            case '\'': {
                // A \' with fewer than two bytes left is dropped; two non-hex bytes are consumed
                // and show nothing.
                if (pos_ + 2 > in_.size()) return;
                std::string hex(in_.substr(pos_, 2));
                pos_ += 2;
                if (std::isxdigit(static_cast<unsigned char>(hex[0])) && std::isxdigit(static_cast<unsigned char>(hex[1])))
                    text(static_cast<unsigned char>(std::stoi(hex, nullptr, 16)));
                break;
            }
            case '~': emit("\xC2\xA0"); break;
            case '_': emit("-"); break;
            // Marks only the current group's Style, so its closing brace restores the previous
            // Style and ends the skipping.
            case '*': style_.skip = true; break;  // an optional destination this reader does not know
            case '\r': case '\n': newParagraph(); break;
            default: break;  // \- and the rest show nothing
        }
    }

    void apply(const std::string& w, bool hasNumber, long n) {
        if (style_.colourTable) {
            // Components keep their low eight bits: \red300 gives 44.
            if (w == "red") current_.r = static_cast<std::uint8_t>(n & 255), haveColour_ = true;
            else if (w == "green") current_.g = static_cast<std::uint8_t>(n & 255), haveColour_ = true;
            else if (w == "blue") current_.b = static_cast<std::uint8_t>(n & 255), haveColour_ = true;
            return;
        }
        // \colortbl replaces the table and puts the rest of its group into table mode.
        if (w == "colortbl") {
            style_.colourTable = true;
            colours_.clear();  // the first entry, index 0, is the automatic colour
            current_ = {};
            haveColour_ = false;
        } else if (IsSkippedDestination(w)) {
            style_.skip = true;
        } else if (w == "par" || w == "line") {
            newParagraph();
        } else if (w == "pard") {
            paragraphs_.back().align = RichAlign::Left;
        } else if (w == "ql") {
            paragraphs_.back().align = RichAlign::Left;
        } else if (w == "qc") {
            paragraphs_.back().align = RichAlign::Centre;
        } else if (w == "qr") {
            paragraphs_.back().align = RichAlign::Right;
        } else if (w == "b") {
            // \b and \b1 turn bold on; \b0 turns it off.
            style_.bold = !hasNumber || n != 0;
        } else if (w == "cf") {
            style_.colour = static_cast<int>(n);
        } else if (w == "fs") {
            // Sizes outside 1 to 200 points are ignored; \fs20 gives 10 points.
            if (n >= 2 && n <= 400) style_.halfPoints = static_cast<int>(n);
        } else if (w == "plain") {
            style_.bold = false;
            style_.colour = 0;
            style_.halfPoints = 24;
        } else if (w == "uc") {
            if (n >= 0 && n < 10) style_.unicodeSkip = static_cast<int>(n);
        } else if (w == "u") {
            emit(codePoint(n));
            pendingSkip_ = style_.unicodeSkip;
        } else if (const char* symbol = SymbolText(w)) {
            emit(symbol);
        }
    }

    static std::string codePoint(long n) {
        if (n < 0) n += 65536;
        if (n < 0x20 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) n = 0xFFFD;
        std::string s;
        AppendUtf8(s, static_cast<char32_t>(n));
        return s;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    Rgb defaultColour_;
    Style style_;
    std::vector<Style> stack_;
    std::size_t overflow_ = 0;
    int pendingSkip_ = 0;
    std::vector<Rgb> colours_;
    Rgb current_;
    bool haveColour_ = false;
    std::vector<RichParagraph> paragraphs_;
};

}  // namespace

std::vector<RichParagraph> ReadNewsRtf(std::string_view rtf, Rgb defaultColour) {
    return Reader(rtf, defaultColour).read();
}

}  // namespace tv::lobby
