#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelCompiler.h"
#include "TiledMap.h"

namespace tv::levels::test {

inline std::string FixturePath(const std::string& name) { return std::string(THORNVALE_LEVEL_FIXTURES) + "/" + name; }

inline nlohmann::json FixtureJson(const std::string& name) {
    std::ifstream in(FixturePath(name));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Compiles a fixture map, changed in memory first when `change` is given; the map keeps
// its path so its templates are found.
template <class Change>
CompiledLevel CompileFixture(const std::string& name, Change change) {
    nlohmann::json map = FixtureJson(name);
    change(map);
    return CompileMap(ParseTiledMap(FixturePath(name), map.dump()));
}

inline CompiledLevel CompileFixture(const std::string& name) {
    return CompileFixture(name, [](nlohmann::json&) {});
}

}  // namespace tv::levels::test
