/*
 * Builds one text line per engine handle of a compiled level, numbering each kind from 1 in record
 * order. Actors count props first and then continue with the enemies, so with 3 props, enemy 1 is
 * actor 4. Each enemy also gets its own "enemy" line with the same quoted name and start position.
 */
#include "HandleList.h"

#include "common/NumberFormat.h"

namespace tv::levels {

namespace {

// Gives "node kind number what", such as "village.lvl texture 2 wall.bmp".
std::string Line(const CompiledLevel& l, const char* kind, std::size_t number, const std::string& what) {
    return l.node + " " + kind + " " + std::to_string(number) + " " + what;
}

// Adds a leading space, so the result appends straight onto the text before it.
std::string At(float x, float y, float z) {
    return " " + FormatSingle(x) + " " + FormatSingle(y) + " " + FormatSingle(z);
}

}  // namespace

std::vector<std::string> HandleList(const CompiledLevel& l) {
    std::vector<std::string> lines;
    const SceneFile& s = l.scene;
    for (std::size_t i = 0; i < s.textures.size(); ++i) lines.push_back(Line(l, "texture", i + 1, s.textures[i].file));
    for (std::size_t i = 0; i < s.props.size(); ++i) {
        const PropRecord& p = s.props[i];
        lines.push_back(Line(l, "actor", i + 1, p.model + At(p.x, p.y, p.z)));
    }
    const std::vector<EnemyRecord>& enemies = l.level.enemies;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const EnemyRecord& e = enemies[i];
        const std::string where = "\"" + e.name + "\"" + At(e.startX, e.startY, e.startZ);
        // Enemy i's actor number comes after every prop's.
        lines.push_back(Line(l, "actor", s.props.size() + i + 1, "enemy " + std::to_string(i + 1) + " " + where));
        lines.push_back(Line(l, "enemy", i + 1, where));
    }
    for (std::size_t i = 0; i < s.lights.size(); ++i) {
        const LightRecord& r = s.lights[i];
        lines.push_back(Line(l, "light", i + 1, "range " + FormatSingle(r.range) + At(r.x, r.y, r.z)));
    }
    for (std::size_t i = 0; i < s.sprites.size(); ++i) {
        const SpriteRecord& r = s.sprites[i];
        lines.push_back(Line(l, "sprite", i + 1, "texture " + std::to_string(r.texture) + At(r.x, r.y, r.z)));
    }
    return lines;
}

}  // namespace tv::levels
