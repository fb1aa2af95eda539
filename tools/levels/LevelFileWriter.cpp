/*
 * Serialises a LevelData into the sequential level file through SeqWriter: the header values
 * first, then four record sections in the fixed order states, enemies, action triggers, location
 * triggers. Each record writer emits its fields in one fixed order with no field tags, so a reader
 * finds each value by its position alone, and the order of calls here is the file format.
 * WriteSection wraps any record type with its title line, numbered separator lines and end word,
 * and takes the field writer as a callable.
 */
#include "LevelFileWriter.h"

#include <string>

#include "common/SeqWriter.h"

namespace tv::levels {

namespace {

// Placeholder values fill the slots that carry no LevelHeader field, so every later field stays at
// its fixed position in the sequence.
void WriteHeader(const LevelHeader& h, SeqWriter& out) {
    out.writeInteger(h.sceneMode);
    out.writeSingle(h.playerSpeed);
    out.writeString(h.sceneFile);
    for (int i = 4; i <= 6; ++i) out.writeInteger(0);  // values the game reads and ignores
    out.writeBool(h.fogOn);
    out.writeSingle(h.fogC1);
    out.writeSingle(h.fogC2);
    out.writeSingle(h.fogC3);
    // Four more zero Integers (i from 11 to 14), then a false Bool and a zero Integer, come before
    // the music fields.
    for (int i = 11; i <= 14; ++i) out.writeInteger(0);
    out.writeBool(false);
    out.writeInteger(0);
    out.writeString(h.levelMusic);
    out.writeInteger(h.musicVariable);
    out.writeInteger(h.musicTest);
    out.writeInteger(h.musicValue);
    out.writeString(h.altMusic);
    out.writeInteger(0);
}

void WriteState(const LevelStateRecord& s, SeqWriter& out) {
    out.writeInteger(s.enemy);
    out.writeInteger(s.variable);
    out.writeInteger(s.test);
    out.writeInteger(s.value);
    out.writeBool(s.present);
    out.writeString(s.model);
    out.writeBool(s.hostile);
    out.writeSingle(s.startX);
    out.writeSingle(s.startY);
    out.writeSingle(s.startZ);
    out.writeInteger(s.heading);
    out.writeBool(s.facesPlayer);
}

// A zero Integer leads the record before the name, so that slot is always written as 0.
void WriteEnemy(const EnemyRecord& e, SeqWriter& out) {
    out.writeInteger(0);
    out.writeString(e.name);
    out.writeBool(e.present);
    out.writeBool(e.hostile);
    out.writeString(e.hitSound);
    out.writeString(e.deathNode);
    out.writeString(e.deathSound);
    out.writeString(e.deathText);
    out.writeString(e.painSound);
    out.writeBool(e.facesPlayer);
    out.writeInteger(e.jadesMax);
    out.writeInteger(e.jadesMin);
    out.writeBool(e.renderFlag);
    out.writeInteger(e.hp);
    out.writeString(e.model);
    out.writeBool(e.boss);
    out.writeInteger(e.meleeRoll);
    out.writeSingle(e.meleeRange);
    out.writeSingle(e.startX);
    out.writeSingle(e.startY);
    out.writeSingle(e.startZ);
    out.writeSingle(e.heading);
    out.writeSingle(e.attackInterval);
    out.writeSingle(e.noticeRange);
    out.writeString(e.alertSound);
    out.writeSingle(e.speed);
    out.writeInteger(e.spellRoll);
    out.writeString(e.spellName);
    out.writeSingle(e.spellChance);
    out.writeString(e.spellSound);
    out.writeSingle(e.spellRed);
    out.writeSingle(e.spellGreen);
    out.writeSingle(e.spellBlue);
    out.writeInteger(e.xpReward);
    out.writeInteger(e.size);
    // The three drop slots end the record as interleaved item and count pairs (item 0, count 0,
    // item 1, ...), so dropItem and dropCount need at least three entries each.
    for (size_t k = 0; k < 3; ++k) {
        out.writeInteger(e.dropItem[k]);
        out.writeInteger(e.dropCount[k]);
    }
}

void WriteTrigger(const TriggerRecord& t, SeqWriter& out) {
    out.writeString(t.targetNode);
    out.writeSingle(t.x);
    out.writeSingle(t.y);
    out.writeSingle(t.z);
    out.writeSingle(t.radius);
    out.writeInteger(t.test);
    out.writeInteger(t.value);
    out.writeInteger(t.variable);
    out.writeSingle(t.targetHeading);
    out.writeSingle(t.targetX);
    out.writeSingle(t.targetY);
    out.writeSingle(t.targetZ);
    out.writeString(t.sound);
}

// Numbering restarts at 1 in each section. An empty vector writes only the title and the end word.
template <class Record, class Write>
void WriteSection(const char* title, const char* separator, const char* endWord, const std::vector<Record>& records,
                  Write write, SeqWriter& out) {
    out.writeString(title);
    int n = 0;
    for (const Record& r : records) {
        // The separator word and the running count make one String, so the second enemy is
        // preceded by "enemy 2".
        out.writeString(std::string(separator) + " " + std::to_string(++n));
        write(r, out);
    }
    out.writeString(endWord);
}

}  // namespace

// Both trigger lists use WriteTrigger, so those two sections differ only in their title, separator
// and end words.
void WriteLevel(const LevelData& level, SeqWriter& out) {
    WriteHeader(level.header, out);
    WriteSection("STATES", "state", "STATEEND", level.states, WriteState, out);
    WriteSection("ENEMIES", "enemy", "ENDENEMY", level.enemies, WriteEnemy, out);
    WriteSection("ACTION TRIGGERS", "action", "ENDACTTRIG", level.actionTriggers, WriteTrigger, out);
    WriteSection("LOCATION TRIGGERS", "location", "ENDLOCTRIG", level.locationTriggers, WriteTrigger, out);
}

}  // namespace tv::levels
