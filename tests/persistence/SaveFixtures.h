#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tv::test {

// barrow.tvs: a warrior in the barrow with two enemies (the second, the boss, killed) and
// the main quest's catalogue, quest variables and spells.
inline std::string SaveFixture(const std::string& name) { return std::string(TV_SAVE_FIXTURES) + name; }

inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// `text` with its line `line` (1-based) replaced; an empty replacement cuts the file there.
inline std::string WithLine(const std::string& text, std::size_t line, const std::string& replacement,
                            bool cut = false) {
    std::vector<std::string> lines = Lines(text);
    if (cut) lines.resize(line - 1);
    else lines.at(line - 1) = replacement;
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace tv::test
