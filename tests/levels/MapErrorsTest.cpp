// A map that cannot be compiled says which file and which object, tile or property.
#include <gtest/gtest.h>

#include <functional>

#include "LevelFixtures.h"

namespace tv::levels {
namespace {

using nlohmann::json;
using test::CompileFixture;

// Searches only layer 4's objects; a missing id throws logic_error, which is not a MapError, so
// the loop below cannot mistake a broken fixture for an expected failure.
json& Object(json& map, int id) {
    for (json& o : map["layers"][4]["objects"])
        if (o["id"] == id) return o;
    throw std::logic_error("no such fixture object");
}

// Replaces the value of a property already present; otherwise appends one typed "string" whatever
// the value, as with the number 3 under "hpp".
void SetProperty(json& object, const std::string& name, json value) {
    for (json& p : object["properties"])
        if (p["name"] == name) {
            p["value"] = std::move(value);
            return;
        }
    object["properties"].push_back({{"name", name}, {"type", "string"}, {"value", std::move(value)}});
}

// One case: what is broken, the edit that breaks it, and the text the error must contain.
struct BadMap {
    const char* what;
    std::function<void(json&)> change;
    const char* message;
};

TEST(MapErrors, NameTheFileAndWhatIsWrong) {
    // Each edit breaks one thing only; for "a tile with nothing to say", gid 1 minus the tileset's
    // firstgid 1 gives tile 0.
    const BadMap cases[] = {
        {"a typo in a property", [](json& m) { SetProperty(Object(m, 2), "hpp", 3); },
         "room.tmj: object 2 \"Goblin\": unknown property \"hpp\""},
        {"an object of no known type", [](json& m) { Object(m, 6)["type"] = "lamp"; },
         "room.tmj: object 6: unknown type \"lamp\""},
        {"an object off the floor", [](json& m) { Object(m, 1)["x"] = 500; },
         "room.tmj: object 1 \"start\": stands on no floor (tile (15, 1))"},
        {"a condition that does not read", [](json& m) { SetProperty(Object(m, 4), "condition", "131 == 2"); },
         "room.tmj: object 4 \"Lever\": property \"condition\" must read"},
        {"a variable beyond the table", [](json& m) { SetProperty(Object(m, 4), "condition", "201 = 1"); },
         "the variable must be 0 to 200"},
        {"a path for a model", [](json& m) { SetProperty(Object(m, 7), "model", "../barrel.md2"); },
         "room.tmj: object 7: property \"model\" must be a plain file name"},
        {"an attack interval that never strikes", [](json& m) { SetProperty(Object(m, 2), "attackInterval", 2.5); },
         "room.tmj: object 2 \"Goblin\": property \"attackInterval\" must be a whole number"},
        {"a state naming no enemy", [](json& m) { SetProperty(Object(m, 3), "enemy", 6); },
         "room.tmj: object 3 \"Goblin bows\": property \"enemy\" must name an enemy object"},
        {"a trigger without a target", [](json& m) { Object(m, 5)["properties"] = json::array(); },
         "room.tmj: object 5 \"Way on\": property \"target\""},
        {"no height layer", [](json& m) { m["layers"][0]["name"] = "heights"; }, "room.tmj: no tile layer named \"height\""},
        {"a tile with nothing to say", [](json& m) { m["layers"][1]["data"][6] = 1; },
         "room.tmj: tileset \"fixture\" tile 0: property \"texture\" is missing"},
        {"a layer of unknown meaning", [](json& m) { m["layers"][3]["name"] = "roof"; },
         "room.tmj: unknown tile layer \"roof\""},
        {"an XML tileset", [](json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"source", "fixture.tsx"}}; },
         "room.tmj: tileset \"fixture.tsx\" is in XML"},
        {"an infinite map", [](json& m) { m["infinite"] = true; }, "room.tmj: infinite maps are not read"},
        {"a ceiling under the floor", [](json& m) { m["layers"][3]["data"][0] = 6; },
         "room.tmj: layer \"ceiling\" tile (0, 0): the ceiling is not above the floor"},
        {"a node that is no level", [](json& m) { m["properties"].push_back({{"name", "node"}, {"value", "room.dlg"}}); },
         "room.tmj: map properties: \"node\" must end in \"lvl\""},
        {"a rotation that is no number", [](json& m) { Object(m, 6)["rotation"] = "left"; },
         "room.tmj: object 6: \"rotation\" missing or not a number"},
        {"a flag that is no flag", [](json& m) { Object(m, 6)["point"] = "yes"; }, "room.tmj: a value of the wrong type"},
        {"an id that is no number", [](json& m) { Object(m, 6)["id"] = "six"; },
         "room.tmj: an object: \"id\" missing or not a number"},
        // Numbers far beyond any map: refused before they are turned into int or float.
        {"a map a googol tiles wide", [](json& m) { m["width"] = 1e100; },
         "room.tmj: \"width\" must be a number from -10000000 to 10000000"},
        {"a layer of a huge height", [](json& m) { m["layers"][0]["height"] = 1.11111e113; },
         "room.tmj: layer \"height\": \"height\" must be a number from"},
        {"a fractional tile size", [](json& m) { m["tilewidth"] = 16.5; }, "room.tmj: \"tilewidth\" must be a whole number"},
        {"an object id beyond int", [](json& m) { Object(m, 6)["id"] = 1e20; },
         "room.tmj: an object: \"id\" must be a number from"},
        {"an object far away", [](json& m) { Object(m, 1)["x"] = 1e300; },
         "room.tmj: object 1 \"start\": \"x\" must be a number from"},
        {"an object of a huge size", [](json& m) { Object(m, 7)["width"] = -1e30; }, "\"width\" must be a number from"},
        {"a property beyond float", [](json& m) { SetProperty(Object(m, 2), "heading", 1e300); },
         "room.tmj: object 2 \"Goblin\": property \"heading\" must be a number from"},
        {"a property typed as huge text", [](json& m) { SetProperty(Object(m, 2), "heading", "1e39"); },
         "property \"heading\" must be a number from"},
        {"a condition's variable beyond int", [](json& m) { SetProperty(Object(m, 4), "condition", "1e300 = 1"); },
         "the variable must be 0 to 200"},
    };
    // CompileFixture rereads the file for each case, so earlier edits do not carry over.
    for (const BadMap& c : cases) {
        try {
            CompileFixture("room.tmj", c.change);
            // Reached only when compiling threw nothing.
            ADD_FAILURE() << c.what << ": compiled";
        } catch (const MapError& e) {
            // A substring match, so a message may carry more text, such as the file and object in
            // front of "the variable must be 0 to 200".
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(MapErrors, AnEntryNoMapHasIsNamed) {
    std::vector<CompiledLevel> alone{CompileFixture("room.tmj")};
    // Alone, the room's trigger names an entry in a map that was not compiled.
    EXPECT_THROW(ResolveEntries(alone), MapError);
    std::vector<CompiledLevel> levels{CompileFixture("room.tmj"), CompileFixture("other.tmj", [](json& m) {
                                          // Renaming other.tmj's entry object to "gate" removes
                                          // the "door" the room's trigger asks for.
                                          m["layers"][1]["objects"][0]["name"] = "gate";
                                      })};
    try {
        ResolveEntries(levels);
        ADD_FAILURE() << "resolved";
    } catch (const MapError& e) {
        EXPECT_STREQ(e.what(), "room.tmj: object 5 \"Way on\": other.tmj has no entry \"door\"");
    }
}

TEST(MapErrors, AMissingMapOrTemplateIsNamed) {
    // A file that cannot be opened is reported as a MapError.
    EXPECT_THROW(LoadTiledMap(test::FixturePath("nowhere.tmj")), MapError);
    try {
        // The template path points to no file, so the error names the object that uses it.
        CompileFixture("room.tmj", [](json& m) { Object(m, 2)["template"] = "templates/ogre.tj"; });
        ADD_FAILURE() << "compiled";
    } catch (const MapError& e) {
        EXPECT_NE(std::string(e.what()).find("room.tmj: object 2: cannot open"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tv::levels
