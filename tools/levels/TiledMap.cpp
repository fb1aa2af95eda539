/*
 * Reads a Tiled map in JSON into a TiledMap. MapReader checks the map's header, loads tilesets
 * (embedded or from .tsj files) into per-gid Properties, walks layers depth-first to collect tile
 * layers and objects, and merges each object with its JSON template, which is read once per path.
 * Every problem becomes a MapError whose message starts with the file name and the thing at fault,
 * and JSON type mismatches that escape the reader become MapError in ParseTiledMap. Properties
 * record each name that is read, so rejectUnused can report any property no caller asked for;
 * callers must read everything they accept before calling it.
 */
#include "TiledMap.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace tv::levels {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Masked off every gid in readTileLayer, so the stored id is the plain global id that
// tileProperties is keyed by.
constexpr std::uint32_t kFlipBits = 0xF0000000u;

// Reads the whole file as bytes; `whoAsks` starts the error message, so a missing tileset file is
// reported against the map that names it.
std::string ReadFile(const std::string& path, const std::string& whoAsks) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MapError(whoAsks + ": cannot open \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only syntax errors are converted here; type errors surface later, when values are read, and are
// caught in ParseTiledMap.
json ParseJson(const std::string& label, const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw MapError(label + ": not a JSON file (" + std::string(e.what()) + ")");
    }
}

std::string Label(const std::string& path) { return fs::path(path).filename().string(); }

// No size, place or count in a map comes near this: larger numbers are mistakes, and
// refusing them here keeps every later conversion to float or int in range.
constexpr double kLargestNumber = 1e7;

// NaN and infinities fail isfinite, so they are refused like any value beyond the limit.
bool InRange(double d) { return std::isfinite(d) && std::fabs(d) <= kLargestNumber; }

std::string RangeProblem(const std::string& what) {
    return what + " must be a number from -10000000 to 10000000";
}

// A member that must be there and be a number.
double NumberOf(const json& j, const char* key, const std::string& owner) {
    const auto it = j.find(key);
    // A missing key and a key of the wrong kind give the same message, so "width": "20" is
    // refused.
    if (it == j.end() || !it->is_number()) throw MapError(owner + ": \"" + key + "\" missing or not a number");
    const double d = it->get<double>();
    if (!InRange(d)) throw MapError(owner + ": " + RangeProblem("\"" + std::string(key) + "\""));
    return d;
}

// The same for a member the editor leaves out when it is `fallback`.
double NumberOr(const json& j, const char* key, const std::string& owner, double fallback) {
    // A member that is present must pass the same checks as a required one; only an absent member
    // yields the fallback.
    return j.contains(key) ? NumberOf(j, key, owner) : fallback;
}

// A member that must be a whole number (sizes, ids).
int WholeNumberOf(const json& j, const char* key, const std::string& owner) {
    const double d = NumberOf(j, key, owner);
    // For example, 12.5 fails here and 12.0 passes; the cast cannot overflow because NumberOf
    // already held the value to at most 1e7 in size.
    if (d != std::floor(d)) throw MapError(owner + ": \"" + key + "\" must be a whole number");
    return static_cast<int>(d);
}

std::string StringOf(const json& j, const char* key) {
    const auto it = j.find(key);
    // Absent or non-text members read as empty text, which callers treat as unnamed or absent.
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// --- Properties ---

Properties::Properties(std::string owner, const json& list) : owner_(std::move(owner)) {
    // A null list, as passed when a map or object has no "properties", leaves the set empty.
    if (list.is_null()) return;
    if (!list.is_array()) fail("\"properties\" is not a list");
    for (const json& p : list) {
        const std::string name = StringOf(p, "name");
        if (name.empty() || !p.contains("value")) fail("a property without a name or value");
        // A name listed twice keeps its last value.
        values_[name] = p["value"];
    }
}

void Properties::inherit(const Properties& defaults) {
    // emplace leaves existing names untouched, so the object's own value wins: with template speed
    // 2 and door true, and object speed 3, the result is speed 3 and door true.
    for (const auto& [name, value] : defaults.values_) values_.emplace(name, value);
}

void Properties::set(const std::string& name, json value) { values_[name] = std::move(value); }

const json* Properties::find(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return nullptr;
    // Only names actually present are marked, so looking up an absent name leaves nothing for
    // rejectUnused.
    used_.insert(name);
    return &it->second;
}

void Properties::fail(const std::string& problem) const { throw MapError(owner_ + ": " + problem); }

double Properties::number(const std::string& name, double fallback) const {
    const json* v = find(name);
    if (!v) return fallback;
    double d = 0;
    if (v->is_number()) {
        d = v->get<double>();
    } else if (v->is_string()) {
        // Numbers typed into a text property still count.
        const std::string s = v->get<std::string>();
        char* end = nullptr;
        // strtod must consume the whole text: "2.5" reads as 2.5, while "2.5m" and an empty text
        // fail.
        d = std::strtod(s.c_str(), &end);
        if (s.empty() || !end || *end != '\0') fail("property \"" + name + "\" is not a number");
    } else {
        fail("property \"" + name + "\" is not a number");
    }
    // Numbers typed as text pass the same range check, so "1e9" is refused as well.
    if (!InRange(d)) fail(RangeProblem("property \"" + name + "\""));
    return d;
}

double Properties::requiredNumber(const std::string& name) const {
    // Presence is checked first, so a missing property fails instead of returning the 0 passed
    // below.
    if (!has(name)) fail("property \"" + name + "\" is missing");
    return number(name, 0);
}

int Properties::integer(const std::string& name, int fallback) const {
    // number() does the parsing and the marking; the extra range check means 40000 or 3.5 fail
    // here even though number() accepts them.
    if (!has(name)) return fallback;
    const double d = number(name, 0);
    if (d != std::floor(d) || d < -32768 || d > 32767)
        fail("property \"" + name + "\" must be a whole number from -32768 to 32767");
    return static_cast<int>(d);
}

bool Properties::boolean(const std::string& name, bool fallback) const {
    const json* v = find(name);
    if (!v) return fallback;
    // A real boolean or the exact texts "true" and "false" are accepted; anything else, "True" or
    // 1 included, reaches the failure below.
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    fail("property \"" + name + "\" is not true or false");
}

std::string Properties::string(const std::string& name, const std::string& fallback) const {
    const json* v = find(name);
    if (!v) return fallback;
    if (!v->is_string()) fail("property \"" + name + "\" is not a text");
    std::string s = v->get<std::string>();
    if (s.find('"') != std::string::npos) fail("property \"" + name + "\" holds a double quote");
    return s;
}

std::string Properties::requiredString(const std::string& name) const {
    std::string s = string(name, "");
    // An empty text counts as missing, because string() returns the same empty text for an absent
    // property and an empty one.
    if (s.empty()) fail("property \"" + name + "\" is missing");
    return s;
}

Properties::Colour Properties::colour(const std::string& name, Colour fallback) const {
    const json* v = find(name);
    if (!v) return fallback;
    const std::string s = v->is_string() ? v->get<std::string>() : std::string();
    // The editor writes "#aarrggbb"; "#rrggbb" is accepted too.
    if (s.size() != 7 && s.size() != 9) fail("property \"" + name + "\" is not a colour \"#rrggbb\"");
    if (s[0] != '#') fail("property \"" + name + "\" is not a colour \"#rrggbb\"");
    // The last six hex digits are kept and any alpha is dropped: "#80ff8000" gives "ff8000", so r
    // = 1, g = 128/255 ≈ 0.502 and b = 0.
    const std::string rgb = s.substr(s.size() - 6);
    unsigned long value = 0;
    try {
        size_t used = 0;
        value = std::stoul(rgb, &used, 16);
        // stoul stops at the first non-hex character, so "#12zz56" reads only two digits and is
        // turned into the same colour error.
        if (used != 6) throw std::invalid_argument(rgb);
    } catch (const std::exception&) {
        fail("property \"" + name + "\" is not a colour \"#rrggbb\"");
    }
    return {static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
            static_cast<float>(value & 0xFF) / 255.0f};
}

int Properties::objectId(const std::string& name) const {
    const json* v = find(name);
    if (!v) return 0;
    // Ids start at 1, so the 0 returned for an absent reference cannot be mistaken for a real
    // object.
    if (!v->is_number_integer() || v->get<int>() < 1) fail("property \"" + name + "\" names no object");
    return v->get<int>();
}

void Properties::rejectUnused() const {
    // values_ is sorted by name, so the alphabetically first unused name is the one reported.
    for (const auto& [name, value] : values_)
        if (!used_.count(name)) fail("unknown property \"" + name + "\"");
}

// --- the map ---

const Properties* TiledMap::tile(std::uint32_t gid) const {
    const auto it = tileProperties.find(gid);
    return it == tileProperties.end() ? nullptr : &it->second;
}

void TiledMap::fail(const std::string& problem) const { throw MapError(label + ": " + problem); }

namespace {

class MapReader {
public:
    MapReader(TiledMap& map, fs::path folder) : map_(map), folder_(std::move(folder)) {}

    void read(const json& root) {
        // These checks run before any size is read, so an infinite or non-orthogonal map gets a
        // specific hint; a map without an orientation is accepted.
        if (!root.is_object()) map_.fail("not a map of the Tiled editor");
        if (root.value("infinite", false)) map_.fail("infinite maps are not read: uncheck \"Infinite\" in the map's properties");
        if (const std::string o = StringOf(root, "orientation"); !o.empty() && o != "orthogonal")
            map_.fail("only orthogonal maps are read, not \"" + o + "\"");
        map_.width = WholeNumberOf(root, "width", map_.label);
        map_.height = WholeNumberOf(root, "height", map_.label);
        map_.tileWidth = WholeNumberOf(root, "tilewidth", map_.label);
        map_.tileHeight = WholeNumberOf(root, "tileheight", map_.label);
        if (map_.width < 1 || map_.height < 1 || map_.width > 1024 || map_.height > 1024)
            map_.fail("the map must be 1 to 1024 tiles wide and high");
        if (map_.tileWidth < 1 || map_.tileHeight < 1) map_.fail("tiles must be at least one pixel in size");
        map_.properties = Properties(map_.label + ": map properties", root.value("properties", json()));
        for (const json& ts : root.value("tilesets", json::array())) readTileset(ts);
        readLayers(root.value("layers", json::array()));
    }

private:
    void readTileset(const json& ref) {
        // firstgid is the global id given to this tileset's tile 0.
        const auto firstGid = static_cast<std::uint32_t>(WholeNumberOf(ref, "firstgid", map_.label + ": tileset"));
        json tileset = ref;
        std::string owner = map_.label + ": tileset";
        if (const std::string source = StringOf(ref, "source"); !source.empty()) {
            const std::string ext = fs::path(source).extension().string();
            if (ext == ".tsx")
                map_.fail("tileset \"" + source + "\" is in XML: save it as a JSON tileset (.tsj) or embed it");
            // Paths of external tilesets are relative to the map's folder, and their errors name
            // the tileset file instead of the map.
            const fs::path path = folder_ / source;
            owner = Label(path.string());
            tileset = ParseJson(owner, ReadFile(path.string(), map_.label));
        }
        owner += " \"" + StringOf(tileset, "name") + "\"";
        for (const json& t : tileset.value("tiles", json::array())) {
            const auto id = static_cast<std::uint32_t>(WholeNumberOf(t, "id", owner));
            if (!t.contains("properties")) continue;
            // Keyed by global id: with firstgid 1, tile id 4 is stored as gid 5. Tiles without
            // properties get no entry, so tile() returns null for them.
            map_.tileProperties[firstGid + id] =
                Properties(owner + " tile " + std::to_string(id), t["properties"]);
        }
    }

    void readLayers(const json& layers) {
        for (const json& layer : layers) {
            const std::string type = StringOf(layer, "type");
            // Group layers recurse, so tile layers and objects keep the order in which layers
            // appear, nested ones included.
            if (type == "tilelayer") readTileLayer(layer);
            else if (type == "objectgroup") readObjects(layer);
            else if (type == "group") readLayers(layer.value("layers", json::array()));
            // Image layers are pictures for the editor only.
        }
    }

    void readTileLayer(const json& layer) {
        TileLayer out;
        out.name = StringOf(layer, "name");
        const std::string owner = map_.label + ": layer \"" + out.name + "\"";
        if (layer.contains("chunks")) throw MapError(owner + ": infinite layers are not read");
        out.width = WholeNumberOf(layer, "width", owner);
        out.height = WholeNumberOf(layer, "height", owner);
        if (out.width != map_.width || out.height != map_.height)
            throw MapError(owner + ": its size differs from the map's");
        const json& data = layer.value("data", json());
        if (!data.is_array())
            throw MapError(owner + ": tile data must be stored as CSV (Map Properties, Tile Layer Format)");
        // For example, a 20 x 15 map needs exactly 300 entries.
        if (data.size() != static_cast<size_t>(out.width) * static_cast<size_t>(out.height))
            throw MapError(owner + ": holds " + std::to_string(data.size()) + " tiles, not width x height");
        out.gids.reserve(data.size());
        for (const json& g : data) {
            if (!g.is_number_unsigned() && !g.is_number_integer()) throw MapError(owner + ": a tile is not a number");
            out.gids.push_back(g.get<std::uint32_t>() & ~kFlipBits);
        }
        map_.tileLayers.push_back(std::move(out));
    }

    json withTemplate(const json& object, const std::string& owner) {
        const std::string source = StringOf(object, "template");
        // Objects without a template pass through unchanged.
        if (source.empty()) return object;
        if (fs::path(source).extension() == ".tx")
            throw MapError(owner + ": template \"" + source + "\" is in XML: save it as a JSON template (.tj)");
        const fs::path path = folder_ / source;
        const json& tmpl = templateAt(path, owner);
        // The template's object is the base and the object's members are copied over it, except
        // properties and empty texts, so an empty name on the object keeps the template's name.
        json merged = tmpl.value("object", json::object());
        // The object's own values win; properties merge one by one below.
        for (auto it = object.begin(); it != object.end(); ++it) {
            const bool emptyText = it.value().is_string() && it.value().get<std::string>().empty();
            if (it.key() != "properties" && !emptyText) merged[it.key()] = it.value();
        }
        // At this point the properties in merged still come from the template, since the object's
        // were skipped above; both lists are kept apart so readObjects can merge them name by
        // name.
        merged["templateProperties"] = merged.value("properties", json::array());
        merged["properties"] = object.value("properties", json::array());
        merged["templateName"] = Label(path.string());
        return merged;
    }

    void readObjects(const json& layer) {
        for (const json& raw : layer.value("objects", json::array())) {
            // An object without an id is numbered 0 in messages.
            const int id = raw.contains("id") ? WholeNumberOf(raw, "id", map_.label + ": an object") : 0;
            const std::string rawOwner = map_.label + ": object " + std::to_string(id);
            // Templates are merged before any field is read, so a template can supply position,
            // size or type.
            const json o = withTemplate(raw, rawOwner);
            MapObject obj;
            obj.id = id;
            obj.name = StringOf(o, "name");
            obj.type = StringOf(o, "type");
            if (obj.type.empty()) obj.type = StringOf(o, "class");
            obj.describe = "object " + std::to_string(id) + (obj.name.empty() ? "" : " \"" + obj.name + "\"");
            const std::string owner = map_.label + ": " + obj.describe;
            obj.x = NumberOf(o, "x", owner);
            obj.y = NumberOf(o, "y", owner);
            obj.width = NumberOr(o, "width", owner, 0.0);
            obj.height = NumberOr(o, "height", owner, 0.0);
            obj.rotation = NumberOr(o, "rotation", owner, 0.0);
            obj.point = o.value("point", false);
            obj.ellipse = o.value("ellipse", false);
            obj.polygon = o.contains("polygon") || o.contains("polyline");
            obj.tile = o.contains("gid");
            obj.properties = Properties(owner, o.value("properties", json()));
            // Template properties only fill names the object leaves out; the owner text tells
            // which template a faulty value came from.
            if (o.contains("templateProperties"))
                obj.properties.inherit(Properties(owner + " (template " + StringOf(o, "templateName") + ")",
                                                  o["templateProperties"]));
            map_.objects.push_back(std::move(obj));
        }
    }

    // A template is read once per map, however many objects are made from it.
    const json& templateAt(const fs::path& path, const std::string& owner) {
        // Keyed by the joined path text, so every object naming the same template in the same way
        // shares one parse; std::map keeps the returned reference valid as more templates are
        // added.
        auto found = templates_.find(path.string());
        if (found == templates_.end())
            found = templates_.emplace(path.string(), ParseJson(Label(path.string()), ReadFile(path.string(), owner))).first;
        return found->second;
    }

    TiledMap& map_;
    fs::path folder_;
    std::map<std::string, json> templates_;
};

}  // namespace

TiledMap ParseTiledMap(const std::string& path, const std::string& text) {
    TiledMap map;
    map.file = path;
    map.label = Label(path);
    try {
        // MapError from the reader passes through unchanged; only the library's own exceptions are
        // caught below.
        MapReader(map, fs::path(path).parent_path()).read(ParseJson(map.label, text));
    } catch (const json::exception& e) {
        // A member of the wrong kind ("rotation": "left"): the library says what, not where.
        throw MapError(map.label + ": a value of the wrong type (" + std::string(e.what()) + ")");
    }
    return map;
}

TiledMap LoadTiledMap(const std::string& path) {
    // The file name labels a file that cannot be read, before any map is built.
    return ParseTiledMap(path, ReadFile(path, Label(path)));
}

}  // namespace tv::levels
