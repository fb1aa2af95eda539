#pragma once
#include <fstream>
#include <iterator>
#include <string>

#include "common/DataError.h"

namespace tv::test {

// The small game folder the quest tests read: main.qst, lvl/meadow.lvl, 3d/meadow.txt.
inline std::string FixtureFolder() { return TV_QUEST_FIXTURES; }

inline std::string FixtureText(const std::string& name) {
    std::ifstream in(FixtureFolder() + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `text` with the first `from` replaced by `to`; the fixture must hold `from`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("fixture lacks " + from);
    return text.replace(at, from.size(), to);
}

// The error a reader raised, or nullopt-like empty error with line -1 when none.
template <class Read>
DataError ErrorOf(Read read) {
    try {
        read();
    } catch (const DataError& e) {
        return e;
    }
    return DataError("", -1, 0, "no error");
}

}  // namespace tv::test
