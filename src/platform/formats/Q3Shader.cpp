/*
 * Pulls from a Quake 3 shader script the picture of each shader's first image stage. Words splits
 * the text into braces, quoted strings and other runs, skipping comments; ShaderFirstStageMaps
 * follows the brace depth, taking a word at depth 0 as a shader's name, a "{" to depth 1 as its
 * body and depth 2 as a stage, where it looks for map, clampMap or animMap. ShaderKey folds names
 * for the map's keys and for keyword comparisons.
 */
#include "platform/formats/Q3Shader.h"

#include <cctype>
#include <optional>

namespace tv::formats {

namespace {

// The words of a script: "{", "}", quoted strings and runs of other characters, with
// "//" and "/* */" comments skipped.
class Words {
public:
    explicit Words(std::string_view text) : text_(text) {}

    std::optional<std::string_view> next() {
        skipSpaceAndComments();
        if (at_ >= text_.size()) return std::nullopt;
        const std::size_t start = at_;
        // A brace is always a word of its own, even with no space around it.
        if (text_[at_] == '{' || text_[at_] == '}') return text_.substr(at_++, 1);
        if (text_[at_] == '"') {
            const std::size_t end = text_.find('"', at_ + 1);
            // An unclosed quote runs to the end of the text; the word returned is what lies
            // between the quotes.
            at_ = end == std::string_view::npos ? text_.size() : end + 1;
            return text_.substr(start + 1, (end == std::string_view::npos ? text_.size() : end) - start - 1);
        }
        // A "//" ends a word, so "map//note" gives "map" and the comment is skipped on the next
        // call.
        while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) && text_[at_] != '{' &&
               text_[at_] != '}' && !text_.substr(at_).starts_with("//"))
            ++at_;
        return text_.substr(start, at_ - start);
    }

private:
    void skipSpaceAndComments() {
        while (at_ < text_.size()) {
            if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
                ++at_;
            } else if (text_.substr(at_).starts_with("//")) {
                const std::size_t end = text_.find('\n', at_);
                // The newline itself is left for the space skipping.
                at_ = end == std::string_view::npos ? text_.size() : end;
            } else if (text_.substr(at_).starts_with("/*")) {
                const std::size_t end = text_.find("*/", at_ + 2);
                at_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

bool SameWord(std::string_view a, std::string_view b) {
    // Compared after ShaderKey, so "ClampMap" and "clampmap" match.
    return ShaderKey(a) == ShaderKey(b);
}

}  // namespace

std::string ShaderKey(std::string_view name) {
    std::string key(name);
    // Backslashes become "/" and letters are lowered, so "Textures\Base\Wall" and
    // "textures/base/wall" give the same key.
    for (char& c : key) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool IsCompilerToolTexture(std::string_view name) {
    const std::string key = ShaderKey(name);
    return key == "noshader" || key == "textures/null";
}

std::map<std::string, std::string> ShaderFirstStageMaps(std::string_view script) {
    std::map<std::string, std::string> maps;
    Words words(script);
    std::string shader;
    int depth = 0;
    while (std::optional<std::string_view> word = words.next()) {
        if (*word == "{") {
            // Every shader is entered with "" as soon as its body opens; emplace leaves an earlier
            // entry of the same name in place.
            if (++depth == 1 && !shader.empty()) maps.emplace(shader, "");
        } else if (*word == "}") {
            if (depth > 0) --depth;
            // Back at depth 0 the name is dropped, so a stray brace cannot give a later body the
            // old name.
            if (depth == 0) shader.clear();
        } else if (depth == 0) {
            shader = ShaderKey(*word);
        } else if (depth == 2 && !shader.empty() && maps[shader].empty()) {
            const bool map = SameWord(*word, "map") || SameWord(*word, "clampmap");
            const bool animated = SameWord(*word, "animmap");
            if (!map && !animated) continue;
            if (animated && !words.next()) break;  // the frame rate comes first
            std::optional<std::string_view> picture = words.next();
            if (!picture) break;
            // A brace met where a picture was expected still counts toward the depth, so the walk
            // stays in step.
            if (*picture == "{" || *picture == "}") {
                depth += *picture == "{" ? 1 : -1;
                continue;
            }
            // A "$" name such as "$lightmap" is skipped, leaving the shader open for a later
            // stage's picture.
            if (!picture->starts_with("$")) maps[shader] = std::string(*picture);
        }
    }
    return maps;
}

}  // namespace tv::formats
