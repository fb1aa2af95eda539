/*
 * Compiles one Tiled map into the data for a level file and a scene file. The header and sky come
 * from the map's properties, the geometry from its grid, and the rest from each object by its
 * type. Compiler::run fixes the order: enemies are read before every other object so state objects
 * can find their enemy's record, and unused properties are rejected only once everything is read.
 * A trigger that names an entry is recorded as an EntryReference. ResolveEntries fills it in after
 * all maps are compiled, because the entry may belong to another map.
 */
#include "LevelCompiler.h"

#include <filesystem>
#include <set>

#include "EnemyRecords.h"
#include "MapGrid.h"
#include "Names.h"
#include "ObjectPlace.h"
#include "SceneGeometry.h"

namespace tv::levels {

namespace {

// The player's eye stands this high above the floor.
constexpr float kEyeHeight = 10.0f;

// The scene file defaults to the map's stem plus ".txt": a map "village.tmj" gives "village.txt".
// The player speed defaults to 0.6 and must be above 0.
LevelHeader HeaderOf(const TiledMap& map, const std::string& stem) {
    const Properties& p = map.properties;
    LevelHeader h;
    h.sceneMode = static_cast<Integer>(p.integer("sceneMode", 1));
    h.playerSpeed = static_cast<Single>(p.number("playerSpeed", 0.6));
    if (h.playerSpeed <= 0) p.fail("\"playerSpeed\" must be above 0");
    h.sceneFile = FileName(p, "scene", stem + ".txt");
    h.fogOn = p.boolean("fog", false);
    // The fog colour is kept blue, green, red in the file.
    const Properties::Colour fog = p.colour("fogColour", {0.5f, 0.5f, 0.5f});
    h.fogC1 = fog.b;
    h.fogC2 = fog.g;
    h.fogC3 = fog.r;
    h.levelMusic = FileName(p, "music");
    const Condition c = ConditionOf(p, "musicCondition");
    h.musicVariable = static_cast<Integer>(c.variable);
    h.musicTest = static_cast<Integer>(c.test);
    h.musicValue = static_cast<Integer>(c.value);
    h.altMusic = FileName(p, "altMusic");
    return h;
}

// The view range defaults to 600 and must be above 0; the sky colour defaults to black.
SkyRecord SkyOf(const Properties& p) {
    SkyRecord s;
    s.picture = FileName(p, "sky");
    const Properties::Colour c = p.colour("skyColour", {0, 0, 0});
    s.red = c.r;
    s.green = c.g;
    s.blue = c.b;
    s.distance = static_cast<float>(p.number("viewRange", 600));
    if (s.distance <= 0) p.fail("\"viewRange\" must be above 0");
    return s;
}

// Holds the map, a grid built from it, and the output. It also keeps two tables, keyed by an enemy
// object's id: one gives the enemy's 1-based record number and the other its floor height.
class Compiler {
public:
    Compiler(const TiledMap& map, CompiledLevel& out) : map_(map), grid_(map), out_(out) {}

    void run() {
        // "maps/village.tmj" gives the stem "village" and the default node "village.lvl".
        const std::string stem = std::filesystem::path(map_.label).stem().string();
        out_.mapLabel = map_.label;
        out_.node = FileName(map_.properties, "node", stem + ".lvl");
        // Only the last three characters are compared, so "village.lvl" passes.
        if (out_.node.size() < 3 || out_.node.substr(out_.node.size() - 3) != "lvl")
            map_.properties.fail("\"node\" must end in \"lvl\"");
        out_.level.header = HeaderOf(map_, stem);
        out_.scene.sky = SkyOf(map_.properties);
        BuildGeometry(grid_, out_.scene);

        // Enemies first, so states can name them by their record number.
        for (const MapObject& o : map_.objects)
            if (o.type == "enemy") enemy(o);
        // object() returns at once for enemies, so each enemy is compiled once.
        for (const MapObject& o : map_.objects) object(o);
        // Runs last, after every object has had its properties read.
        map_.properties.rejectUnused();
        for (const MapObject& o : map_.objects) o.properties.rejectUnused();
    }

private:
    // Prefixes the object's description to the problem and reports it against the map; it never
    // returns.
    [[noreturn]] void fail(const MapObject& o, const std::string& problem) const {
        map_.fail(o.describe + ": " + problem);
    }

    // Action and location objects share one builder and differ only in the trigger list they join.
    void object(const MapObject& o) {
        if (o.type == "enemy") return;
        if (o.type == "entry") entry(o);
        else if (o.type == "state") state(o);
        else if (o.type == "action" || o.type == "location") trigger(o);
        else if (o.type == "light") light(o);
        else if (o.type == "prop") prop(o);
        else if (o.type == "sprite") sprite(o);
        else if (o.type.empty()) fail(o, "has no type (entry, enemy, state, action, location, light, prop or sprite)");
        else fail(o, "unknown type \"" + o.type + "\"");
    }

    // The second enemy read gets record number 2; states use it and the enemy's floor.
    void enemy(const MapObject& o) {
        const Place place = PlaceOf(grid_, o, map_.label, 5);
        out_.level.enemies.push_back(EnemyFromObject(o, place));
        enemyNumbers_[o.id] = static_cast<int>(out_.level.enemies.size());
        enemyFloors_[o.id] = place.floor;
    }

    // The "enemy" property must hold the id of an enemy object of this same map.
    void state(const MapObject& o) {
        const int target = o.properties.objectId("enemy");
        const auto it = enemyNumbers_.find(target);
        if (it == enemyNumbers_.end()) fail(o, "property \"enemy\" must name an enemy object of this map");
        const EnemyRecord& e = out_.level.enemies[static_cast<size_t>(it->second - 1)];
        // The enemy's height above its own floor carries over to the state's floor. If the enemy's
        // floor is 0 and its startY is 5, the state stands 5 above whatever floor it is on.
        const Place place = PlaceOf(grid_, o, map_.label, e.startY - enemyFloors_[target]);
        out_.level.states.push_back(StateFromObject(o, place, it->second, e));
    }

    // Entries need a name that is unique within the map, and they stand at eye height.
    void entry(const MapObject& o) {
        if (o.name.empty()) fail(o, "an entry needs a name");
        const Place place = PlaceOf(grid_, o, map_.label, kEyeHeight);
        Entry e{place.x, place.y, place.z, static_cast<float>(o.properties.number("heading", 0))};
        if (!out_.entries.emplace(o.name, e).second) fail(o, "another entry has the same name");
    }

    void trigger(const MapObject& o) {
        const Properties& p = o.properties;
        TriggerRecord t;
        const Place place = PlaceOf(grid_, o, map_.label, kEyeHeight);
        t.x = place.x;
        t.y = place.y;
        t.z = place.z;
        // A point object must give "radius"; a shape defaults to the radius of its outline.
        t.radius = o.point ? static_cast<Single>(p.requiredNumber("radius"))
                           : static_cast<Single>(p.number("radius", ShapeRadius(grid_, map_, o)));
        if (t.radius <= 0) fail(o, "the trigger's radius must be above 0");
        t.targetNode = FileName(p, "target");
        if (t.targetNode.empty()) fail(o, "property \"target\" (the node to run) is missing");
        const Condition c = ConditionOf(p, "condition");
        t.variable = static_cast<Integer>(c.variable);
        t.test = static_cast<Integer>(c.test);
        t.value = static_cast<Integer>(c.value);
        t.sound = FileName(p, "sound");
        const bool action = o.type == "action";
        auto& list = action ? out_.level.actionTriggers : out_.level.locationTriggers;
        const std::string entryName = p.string("entry", "");
        if (!entryName.empty()) {
            if (p.has("targetX") || p.has("targetY") || p.has("targetZ") || p.has("targetHeading"))
                fail(o, "give either \"entry\" or a target position, not both");
            // list.size() is read before the push_back below, so it is exactly the index this
            // trigger gets.
            out_.entryReferences.push_back({action, list.size(), entryName, map_.label + ": " + o.describe});
        } else {
            // Without an entry, each target coordinate and the heading default to 0.
            t.targetX = static_cast<Single>(p.number("targetX", 0));
            t.targetY = static_cast<Single>(p.number("targetY", 0));
            t.targetZ = static_cast<Single>(p.number("targetZ", 0));
            t.targetHeading = static_cast<Single>(p.number("targetHeading", 0));
        }
        list.push_back(t);
    }

    // The range defaults to 60 and the colour to a warm white.
    void light(const MapObject& o) {
        const Place place = PlaceOf(grid_, o, map_.label, 14);
        const Properties::Colour c = o.properties.colour("colour", {1.0f, 0.85f, 0.62f});
        LightRecord l{static_cast<float>(o.properties.number("range", 60)), c.r, c.g, c.b, place.x, place.y, place.z};
        if (l.range <= 0) fail(o, "a light's range must be above 0");
        out_.scene.lights.push_back(l);
    }

    void prop(const MapObject& o) {
        const Properties& p = o.properties;
        const Place place = PlaceOf(grid_, o, map_.label, 0);
        PropRecord r;
        r.model = FileName(p, "model");
        if (r.model.size() < 5) fail(o, "property \"model\" must name a model file such as \"tree.md2\"");
        // The skin defaults to the model's name with its last four characters swapped for ".bmp":
        // "tree.md2" gives "tree.bmp".
        r.texture = out_.scene.texture(FileName(p, "skin", r.model.substr(0, r.model.size() - 4) + ".bmp"));
        r.x = place.x;
        r.y = place.y;
        r.z = place.z;
        r.scale = static_cast<float>(p.number("scale", 1));
        if (r.scale <= 0) fail(o, "property \"scale\" must be above 0");
        r.scaled = r.scale != 1;
        // A model grows about its origin: the lift (its origin's height over its base) grows
        // with it, so a scaled tree still stands on the ground.
        r.y = place.floor + (place.y - place.floor) * r.scale;
        r.ry = static_cast<float>(p.number("heading", 0));
        r.rx = static_cast<float>(p.number("tilt", 0));
        r.ghost = p.boolean("ghost", false);
        r.visible = p.boolean("visible", true);
        const std::string frames = p.string("animate", "");
        if (!frames.empty()) {
            int first = 0, last = 0;
            char dash = 0;
            // "3-7", or "3 - 7", reads first 3 and last 7 and gives frameEnd 8; a negative first
            // frame or a last frame below the first fails.
            if (std::sscanf(frames.c_str(), "%d %c %d", &first, &dash, &last) != 3 || dash != '-' || first < 0 ||
                last < first)
                fail(o, "property \"animate\" must give frames as \"first-last\", not \"" + frames + "\"");
            r.animated = true;
            r.firstFrame = first;
            r.frameEnd = last + 1;  // the set-up plays up to frameEnd - 1
        }
        // A scale other than 1 rules out turning, tilting, animating, ghosting and hiding.
        if (r.scaled && (r.animated || r.ry != 0 || r.rx != 0 || r.ghost || !r.visible))
            fail(o, "a scaled prop cannot turn, animate, be a ghost or be hidden");
        out_.scene.props.push_back(r);
    }

    void sprite(const MapObject& o) {
        const Properties& p = o.properties;
        const Place place = PlaceOf(grid_, o, map_.label, 8);
        SpriteRecord s;
        const std::string file = FileName(p, "texture");
        if (file.empty()) fail(o, "property \"texture\" is missing");
        // Sprite pictures are drawn on black: black is cut out unless told otherwise.
        const bool keyed = p.boolean("keyed", true);
        const Properties::Colour k = p.colour("keyColour", {0, 0, 0});
        // Packs red into the low byte, then green, then blue: (1, 0, 0) gives 255 and (0, 0, 1)
        // gives 16711680.
        const auto key = static_cast<std::int32_t>(std::lround(k.r * 255) | (std::lround(k.g * 255) << 8) |
                                                   (std::lround(k.b * 255) << 16));
        s.texture = out_.scene.texture(file, keyed, keyed ? key : 0);
        s.glow = p.boolean("glow", true);
        s.width = static_cast<float>(p.number("width", 8));
        // The height defaults to the width, which makes a square sprite.
        s.height = static_cast<float>(p.number("height", s.width));
        s.x = place.x;
        s.y = place.y;
        s.z = place.z;
        out_.scene.sprites.push_back(s);
    }

    const TiledMap& map_;
    MapGrid grid_;
    CompiledLevel& out_;
    std::map<int, int> enemyNumbers_;
    std::map<int, float> enemyFloors_;
};

}  // namespace

CompiledLevel CompileMap(const TiledMap& map) {
    CompiledLevel out;
    Compiler(map, out).run();
    return out;
}

// First indexes the levels by node and fails when two maps make the same node. Each reference then
// finds its trigger's target level and, in it, the entry by name, and copies that entry's position
// and heading into the trigger. The pointers into `levels` stay valid because the vector does not
// change size here.
void ResolveEntries(std::vector<CompiledLevel>& levels) {
    std::map<std::string, const CompiledLevel*> byNode;
    for (const CompiledLevel& l : levels) {
        if (!byNode.emplace(l.node, &l).second) throw MapError(l.mapLabel + ": another map also makes " + l.node);
    }
    for (CompiledLevel& l : levels) {
        for (const EntryReference& ref : l.entryReferences) {
            // ref.index was taken when the trigger joined its list, so it picks that same trigger.
            TriggerRecord& t = ref.action ? l.level.actionTriggers[ref.index] : l.level.locationTriggers[ref.index];
            const auto target = byNode.find(t.targetNode);
            if (target == byNode.end())
                throw MapError(ref.owner + ": no map given makes \"" + t.targetNode + "\", so entry \"" + ref.entry +
                               "\" cannot be found");
            const auto e = target->second->entries.find(ref.entry);
            if (e == target->second->entries.end())
                throw MapError(ref.owner + ": " + target->second->mapLabel + " has no entry \"" + ref.entry + "\"");
            t.targetX = e->second.x;
            t.targetY = e->second.y;
            t.targetZ = e->second.z;
            t.targetHeading = e->second.heading;
        }
    }
}

}  // namespace tv::levels
