/*
 * Parses the sequential data format, which is held wholly in memory. Each typed read calls next,
 * which skips blanks and line ends, records the value's line and count for errors, and cuts out
 * one token up to the next comma or line end. readNumber and ParseDecimal then check the text, and
 * fail throws DataError at that value. Tokens are views into content_, so each read copies the
 * text it returns.
 */
#include "common/SeqReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/DataError.h"
#include "common/Paths.h"
#include "common/RegularFile.h"

namespace tv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A bad value is shown in a message with at most 40 of its characters, followed by "..." when it
// was cut.
std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

// Accepts an optional sign, digits with an optional point (".5", "0.5", "5."),
// and an optional exponent; nothing else may follow.
template <typename Number>
bool ParseDecimal(std::string_view text, Number& out) {
    if (text.empty()) return false;
    // from_chars takes no "+", so it is skipped here; "+-5" is refused.
    std::size_t start = text[0] == '+' ? 1 : 0;
    if (start == 1 && text.size() > 1 && text[1] == '-') return false;
    // The parser below also takes "nan", "inf" and "infinity", which no file may hold.
    std::size_t digits = start < text.size() && text[start] == '-' ? start + 1 : start;
    // The first character after the sign must be a digit or a point, which refuses "nan", "inf", a
    // lone "-" and an empty rest.
    if (digits >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.'))
        return false;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, out, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large becomes infinite (and is refused by the caller); too small becomes 0.
        double wide = std::strtod(std::string(first, last).c_str(), nullptr);
        // Example: "1e-50" read as a float becomes 0; "1e400" read as a double becomes infinity
        // through strtod; "1e50" read as a float is made infinite below if the cast left it
        // finite.
        out = static_cast<Number>(std::fabs(wide) < 1.0 ? 0.0 : wide);
        if (std::fabs(wide) >= 1.0 && std::isfinite(static_cast<double>(out)) && sizeof(Number) == sizeof(float))
            out = static_cast<Number>(wide > 0 ? INFINITY : -INFINITY);
        return end == last;
    }
    return ec == std::errc() && end == last;
}

}  // namespace

SeqReader SeqReader::Open(const std::string& path, std::size_t maxBytes) {
    std::string text;
    if (std::string problem = ReadRegularFile(ResolvePath(path), maxBytes, text); !problem.empty())
        throw DataError(path, 0, 0, problem);
    return SeqReader(path, std::move(text));
}

SeqReader::SeqReader(std::string fileName, std::string content)
    : fileName_(std::move(fileName)), content_(std::move(content)) {
    if (content_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // a byte-order mark from an editor
}

void SeqReader::fail(const std::string& problem) const {
    throw DataError(fileName_, valueLine_, valueCount_, problem);
}

std::string SeqReader::Expected(std::string_view type, std::string_view what) {
    std::string text = "expected " + std::string(type);
    if (!what.empty()) text += " (" + std::string(what) + ")";
    return text;
}

// Skips spaces, tabs, CR and LF, counting a line at each LF; commas are not skipped, so "a,,b"
// holds an empty second value.
void SeqReader::skipSeparators() {
    while (pos_ < content_.size()) {
        char c = content_[pos_];
        if (c == '\n') {
            ++line_;
        } else if (!IsBlank(c) && c != '\r') {
            return;
        }
        ++pos_;
    }
}

// This is not const, because the skip moves pos_ and line_ forward, as the next read would do
// anyway.
bool SeqReader::atEnd() {
    skipSeparators();
    return pos_ >= content_.size();
}

SeqReader::Token SeqReader::next(std::string_view type, std::string_view what) {
    skipSeparators();
    // The count and the line are set before the value is read, so a quoted String that spans lines
    // is reported at the line where it starts.
    ++valueCount_;
    valueLine_ = line_;
    if (pos_ >= content_.size()) fail(Expected(type, what) + ", but the file ends here");

    Token token;
    const std::size_t size = content_.size();
    if (content_[pos_] == '"') {
        std::size_t close = content_.find('"', pos_ + 1);
        if (close == std::string::npos) fail(Expected(type, what) + ", but a String has no closing quote");
        token.text = std::string_view(content_).substr(pos_ + 1, close - pos_ - 1);
        token.quoted = true;
        // Line ends inside the quotes are counted here, because skipSeparators never sees them.
        for (char c : token.text)
            if (c == '\n') ++line_;
        pos_ = close + 1;
        // Whatever stands between the closing quote and the value's end is ignored.
        while (pos_ < size && content_[pos_] != ',' && content_[pos_] != '\r' && content_[pos_] != '\n') ++pos_;
    } else {
        std::size_t start = pos_;
        while (pos_ < size && content_[pos_] != ',' && content_[pos_] != '\r' && content_[pos_] != '\n') ++pos_;
        // Unquoted text loses its trailing blanks, and leading ones were already skipped, so " 5
        // ,x" gives "5".
        std::size_t end = pos_;
        while (end > start && IsBlank(content_[end - 1])) --end;
        token.text = std::string_view(content_).substr(start, end - start);
    }
    // Only one comma is taken, so the next value starts right after it.
    if (pos_ < size && content_[pos_] == ',') ++pos_;
    return token;
}

std::string SeqReader::readString(std::string_view what) {
    return std::string(next("a String", what).text);
}

std::string SeqReader::readString(std::string_view what, std::size_t maxBytes) {
    std::string_view text = next("a String", what).text;
    // The limit is compared with the byte length of the String; without `what`, the message says
    // "the text".
    if (text.size() > maxBytes)
        fail((what.empty() ? std::string("the text") : std::string(what)) + " is longer than " +
             std::to_string(maxBytes) + " characters");
    return std::string(text);
}

bool SeqReader::readBool(std::string_view what) {
    constexpr std::string_view type = "a Boolean (#TRUE# or #FALSE#)";
    Token token = next(type, what);
    // The Boolean is matched without regard to case, so "#true#" counts, but only when unquoted;
    // anything else fails, a quoted "#TRUE#" included.
    if (!token.quoted) {
        std::string upper(token.text);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper == "#TRUE#") return true;
        if (upper == "#FALSE#") return false;
    }
    fail(Expected(type, what) + ", found " + Quote(token.text));
}

template <typename Number>
Number SeqReader::readNumber(std::string_view type, std::string_view what) {
    Token token = next(type, what);
    Number value = 0;
    if (token.quoted || !ParseDecimal(token.text, value)) fail(Expected(type, what) + ", found " + Quote(token.text));
    return value;
}

Integer SeqReader::readInteger(std::string_view what) {
    // Example: "2.5" reads as 2 and "3.5" as 4; "32767.6" rounds to 32768 and fails; "1e400"
    // becomes infinity and fails the range test too.
    double value = std::nearbyint(readNumber<double>("an Integer", what));  // halves go to the even neighbour
    if (!(value >= -32768.0 && value <= 32767.0))
        fail(Expected("an Integer", what) + " from -32768 to 32767, found a number out of range");
    return static_cast<Integer>(value);
}

Long SeqReader::readLong(std::string_view what) {
    // The value is read as a double, which holds every Long exactly, then rounded as in
    // readInteger; "2147483647.5" rounds to 2147483648 and fails.
    double value = std::nearbyint(readNumber<double>("a Long", what));
    if (!(value >= -2147483648.0 && value <= 2147483647.0))
        fail(Expected("a Long", what) + " from -2147483648 to 2147483647, found a number out of range");
    return static_cast<Long>(value);
}

Single SeqReader::readSingle(std::string_view what) {
    // Parsed straight into a float, so every written Single reads back bit for bit.
    float value = readNumber<float>("a Single", what);
    // ParseDecimal turns a value too large for a float into infinity, which is refused here; a
    // value too small reads as 0.
    if (std::isinf(value))
        fail(Expected("a Single", what) + ", found a number too large for a Single");
    return value;
}

}  // namespace tv
