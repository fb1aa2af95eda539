#include "character/Equipment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tv {

namespace {
constexpr int kMaxEnhancement = 10;

// Sums of large item numbers stay at the ends of the Integer range instead of wrapping.
Integer ClampToInteger(int value) {
    return static_cast<Integer>(std::clamp(value, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}
}  // namespace

int ItemEnhancement(const ItemTable& table, int itemIndex) {
    if (!IsItemIndex(itemIndex)) return 0;
    const ItemRecord& item = table[itemIndex];
    if (item.magical == 0) return 0;
    Single cap = item.reqStat == REC_SPELL_LEVEL ? static_cast<Single>(item.reqValue) : 0.0f;
    Single spellLevel = table[REC_SPELL_LEVEL].value;
    if (!(spellLevel > cap)) return 0;
    double points = std::nearbyint(static_cast<double>(spellLevel - cap));
    return static_cast<int>(std::min(points, static_cast<double>(kMaxEnhancement)));
}

void RecalcEquipmentStats(CharacterState& c) {
    const ItemTable& table = c.items;
    int defence = 0;
    for (int slot : EQUIPMENT_SLOTS) {
        int item = RecordIndexFromValue(table[slot].value);
        int points = ItemEnhancement(table, item);
        defence += table[item].defence;
        if (slot != SLOT_WEAPON) defence += 3 * points;
    }
    c.defenceRating = ClampToInteger(defence);

    int weapon = RecordIndexFromValue(table[SLOT_WEAPON].value);
    int points = ItemEnhancement(table, weapon);
    c.weaponReach = ClampToInteger(table[weapon].reach + points);
    c.weaponDelay = ClampToInteger(table[weapon].delay - points);
    c.weaponDamage = ClampToInteger(table[weapon].potency + 4 * points);
    if (c.weaponDelay < c.weaponCharge) c.weaponCharge = c.weaponDelay;
}

}  // namespace tv
