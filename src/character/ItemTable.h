#pragma once
#include <array>
#include <string>

#include "common/SeqTypes.h"

namespace tv {

// One record of the item table: a statistic, an item of the catalogue, an equipment
// slot, a spell or a quest variable. `value` is always how much of it the character has.
struct ItemRecord {
    Single value = 0;
    std::string name;
    Integer potency = 0;   // potion: amount restored; weapon/spell: base damage; book: spell taught
    Integer reach = 0;     // weapon and spell: added to an enemy's radius when testing a hit
    Integer magical = 0;   // nonzero: enhanced by the character's spell level
    Integer defence = 0;   // added to the defence rating while equipped
    Integer price = 0;     // shop price in jades
    std::string sound;     // played when used, equipped or swung
    // Spells (122 to 130) use the fields otherwise: magical, defence and price are the red,
    // green and blue of the spell's flash, reqStat the flash time in ms, reqValue the MP cost.
    Integer reqStat = 0;   // record whose value the requirement tests; 10 also marks the enhancement cap
    Integer reqValue = 0;  // least value of record reqStat needed to equip or read the item
    Integer delay = 0;     // weapon: recharge ticks between blows
};

constexpr int ITEM_TABLE_SIZE = 201;
using ItemTable = std::array<ItemRecord, ITEM_TABLE_SIZE>;

// Fixed records of the table.
constexpr int ITEM_NONE = 0;
constexpr int REC_HP = 1;
constexpr int REC_MAX_HP = 2;
constexpr int REC_MP = 3;
constexpr int REC_MAX_MP = 4;
constexpr int REC_JADES = 5;
constexpr int REC_MAX_JADES = 6;
constexpr int REC_LEVEL = 7;
constexpr int REC_XP = 8;
constexpr int REC_NEXT_XP = 9;
constexpr int REC_SPELL_LEVEL = 10;
constexpr int REC_POWER = 11;
constexpr int SLOT_WEAPON = 12;
constexpr int SLOT_ARMOUR_3 = 14;
constexpr int SLOT_ARMOUR_1 = 15;
constexpr int SLOT_ARMOUR_2 = 16;
constexpr int SLOT_ARMOUR_4 = 18;

constexpr int FIRST_HEALTH_POTION = 19;
constexpr int LAST_HEALTH_POTION = 22;
constexpr int FIRST_MANA_POTION = 23;
constexpr int LAST_MANA_POTION = 26;
constexpr int USELESS_ITEM = 27;
constexpr int FIRST_BOOK = 28;
constexpr int LAST_BOOK = 36;
constexpr int UNARMED_ITEM = 121;
constexpr int FIRST_SPELL = 122;
constexpr int LAST_SPELL = 130;
constexpr int CATALOGUE_SIZE = 130;  // items.dat fills records 1 to 130
constexpr int FIRST_QUEST_VARIABLE = 131;

// Armour slots 1 to 4 in the order they are always visited.
constexpr std::array<int, 4> ARMOUR_SLOTS = {SLOT_ARMOUR_1, SLOT_ARMOUR_2, SLOT_ARMOUR_3, SLOT_ARMOUR_4};
// The whole equipment in visiting order: the four armour slots, then the weapon.
constexpr std::array<int, 5> EQUIPMENT_SLOTS = {SLOT_ARMOUR_1, SLOT_ARMOUR_2, SLOT_ARMOUR_3, SLOT_ARMOUR_4,
                                                SLOT_WEAPON};

inline bool IsItemIndex(long index) { return index >= 0 && index < ITEM_TABLE_SIZE; }

// A record's value turned into a record index the way the game always does it
// (nearest whole number, halves to even); anything outside the table gives ITEM_NONE.
int RecordIndexFromValue(Single value);

// Only records whose value is exactly 1 are known spells (a value of 2 hides a spell).
inline bool IsKnownSpell(const ItemTable& table, int index) {
    return index >= FIRST_SPELL && index <= LAST_SPELL && table[index].value == 1.0f;
}

// Records 1 to 200 emptied; record 0 becomes "None" with sound "a.wav" (its value stays).
void ClearItemTable(ItemTable& table);

// Reads records 1 to 130 from an items.dat file, overwriting them field by field.
// Throws DataError naming the file and the place when it is missing or malformed;
// the table is then left unchanged.
void LoadItemCatalogue(ItemTable& table, const std::string& path);

// The requirement of an item holds when record reqStat's value is at least reqValue.
bool RequirementHolds(const ItemTable& table, int itemIndex);

// Experience needed for the next level-up once `level` is reached.
Long NextLevelThreshold(int level);

}  // namespace tv
