/*
 * Turns map objects into the level file's enemy and state records. Each field is read from the
 * object's properties with a default and an allowed range, and the first bad value goes to
 * Properties::fail. Positions come from the Place the caller worked out. A state record falls back
 * on its enemy's record for every property it does not give.
 */
#include "EnemyRecords.h"

#include <cmath>

#include "Names.h"

namespace tv::levels {

namespace {

// Reads an integer and checks it against low..high inclusive; the fallback goes through the same
// check as a given value.
Integer WholeNumber(const Properties& p, const std::string& name, int fallback, int low, int high) {
    const int v = p.integer(name, fallback);
    if (v < low || v > high)
        p.fail("property \"" + name + "\" must be " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<Integer>(v);
}

// Rejects only values below 0: a value of 0 passes.
Single Positive(const Properties& p, const std::string& name, double fallback) {
    const double v = p.number(name, fallback);
    if (v < 0) p.fail("property \"" + name + "\" may not be negative");
    return static_cast<Single>(v);
}

}  // namespace

EnemyRecord EnemyFromObject(const MapObject& o, const Place& place) {
    const Properties& p = o.properties;
    EnemyRecord e;
    e.name = o.name;
    if (e.name.empty()) p.fail("an enemy needs a name (it is shown in messages)");
    // HandleList writes an enemy's name between double quotes.
    if (e.name.find('"') != std::string::npos) p.fail("an enemy's name may not hold a double quote");
    e.present = p.boolean("present", true);
    e.hostile = p.boolean("hostile", true);
    e.hitSound = FileName(p, "hitSound");
    e.deathNode = FileName(p, "deathNode");
    e.deathSound = FileName(p, "deathSound");
    e.deathText = p.string("deathText", "");
    e.painSound = FileName(p, "painSound");
    e.facesPlayer = p.boolean("facesPlayer", true);
    e.jadesMin = WholeNumber(p, "jadesMin", 0, 0, 32767);
    // The maximum defaults to the minimum, so giving only "jadesMin" 5 makes a fixed reward of 5
    // to 5.
    e.jadesMax = WholeNumber(p, "jadesMax", e.jadesMin, 0, 32767);
    if (e.jadesMax < e.jadesMin) p.fail("\"jadesMax\" is below \"jadesMin\"");
    e.renderFlag = p.boolean("renderFlag", false);
    e.hp = WholeNumber(p, "hp", 0, 1, 32767);
    if (!p.has("hp")) p.fail("property \"hp\" is missing");
    e.model = FileName(p, "model");
    // Fewer than 5 characters cannot hold a base name plus a four-character extension such as
    // ".md2".
    if (e.model.size() < 5) p.fail("property \"model\" must name a model file such as \"goblin.md2\"");
    e.boss = p.boolean("boss", false);
    e.meleeRoll = WholeNumber(p, "meleeRoll", 0, 1, 32767);
    if (!p.has("meleeRoll")) p.fail("property \"meleeRoll\" is missing");
    e.meleeRange = Positive(p, "meleeRange", p.requiredNumber("meleeRange"));
    e.startX = place.x;
    e.startY = place.y;
    e.startZ = place.z;
    e.heading = static_cast<Single>(p.number("heading", 0));
    // The mind compares the interval with a whole tick count: a fraction never strikes.
    e.attackInterval = static_cast<Single>(WholeNumber(p, "attackInterval", 0, 0, 32767));
    if (!p.has("attackInterval")) p.fail("property \"attackInterval\" is missing");
    e.noticeRange = Positive(p, "noticeRange", p.requiredNumber("noticeRange"));
    e.alertSound = FileName(p, "alertSound");
    e.speed = Positive(p, "speed", 0);
    e.spellRoll = WholeNumber(p, "spellRoll", 0, 0, 32767);
    e.spellName = p.string("spellName", "");
    e.spellChance = static_cast<Single>(p.number("spellChance", 0));
    // The chance is a fraction from 0 to 1, and an enemy with any chance above 0 must also have a
    // spellRoll of at least 1.
    if (e.spellChance < 0 || e.spellChance > 1) p.fail("property \"spellChance\" must be 0 to 1");
    if (e.spellChance > 0 && e.spellRoll < 1) p.fail("an enemy that casts needs \"spellRoll\" of 1 or more");
    e.spellSound = FileName(p, "spellSound");
    // Without "spellColour", the spell is white.
    const Properties::Colour c = p.colour("spellColour", {1, 1, 1});
    e.spellRed = c.r;
    e.spellGreen = c.g;
    e.spellBlue = c.b;
    e.xpReward = WholeNumber(p, "xpReward", 0, 0, 32767);
    e.size = WholeNumber(p, "size", 0, 0, 32767);
    // Three drop slots read "dropItem1" to "dropItem3" (k = 0 gives "1"); item numbers run 0 to
    // 200, and counts may be negative.
    for (size_t k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        e.dropItem[k] = WholeNumber(p, "dropItem" + n, 0, 0, 200);
        e.dropCount[k] = WholeNumber(p, "dropCount" + n, 0, -32768, 32767);
    }
    return e;
}

// `enemyNumber` is the enemy's 1-based record number. Each of present, model, hostile, heading and
// facesPlayer defaults to the enemy's own value.
LevelStateRecord StateFromObject(const MapObject& o, const Place& place, int enemyNumber, const EnemyRecord& enemy) {
    const Properties& p = o.properties;
    LevelStateRecord s;
    s.enemy = static_cast<Integer>(enemyNumber);
    const Condition c = ConditionOf(p, "condition");
    if (!p.has("condition")) p.fail("property \"condition\" is missing");
    s.variable = static_cast<Integer>(c.variable);
    s.test = static_cast<Integer>(c.test);
    s.value = static_cast<Integer>(c.value);
    s.present = p.boolean("present", enemy.present);
    s.model = FileName(p, "model", enemy.model);
    s.hostile = p.boolean("hostile", enemy.hostile);
    s.startX = place.x;
    s.startY = place.y;
    s.startZ = place.z;
    const double heading = p.number("heading", enemy.heading);
    // The state stores a whole heading: 89.6 becomes 90.
    s.heading = static_cast<Integer>(std::lround(heading));
    s.facesPlayer = p.boolean("facesPlayer", enemy.facesPlayer);
    return s;
}

}  // namespace tv::levels
