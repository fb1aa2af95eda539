/*
 * Derives the defence rating and the weapon numbers from the equipped items; a magical item gains
 * enhancement points from the character's spell level. RecalcEquipmentStats combines the other
 * helpers and clamps each result into INT16_MIN to INT16_MAX.
 */
#include "character/Equipment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tv {

namespace {
constexpr int kMaxEnhancement = 10;
}  // namespace

Integer ClampToInteger(int value) {
    return static_cast<Integer>(std::clamp(value, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

int ItemEnhancement(const ItemTable& table, int itemIndex) {
    if (!IsItemIndex(itemIndex)) return 0;
    const ItemRecord& item = table[itemIndex];
    if (item.magical == 0) return 0;
    // Only a spell-level requirement sets a cap. Any other requirement leaves the cap at 0, so the
    // whole spell level counts.
    Single cap = item.reqStat == REC_SPELL_LEVEL ? static_cast<Single>(item.reqValue) : 0.0f;
    Single spellLevel = table[REC_SPELL_LEVEL].value;
    if (!(spellLevel > cap)) return 0;
    // A spell level of 7.5 over a cap of 3 gives 4.5, which rounds to even as 4 under the default
    // rounding mode. A level of 25 over a cap of 0 gives 25, which is cut to 10.
    double points = std::nearbyint(static_cast<double>(spellLevel - cap));
    return static_cast<int>(std::min(points, static_cast<double>(kMaxEnhancement)));
}

int ArmourDefence(const ItemTable& table, int itemIndex) {
    if (!IsItemIndex(itemIndex)) return 0;
    // Defence 5 with 2 enhancement points adds 5 + 3 × 2 = 11.
    return table[itemIndex].defence + 3 * ItemEnhancement(table, itemIndex);
}

void SetWeaponNumbers(CharacterState& c, int weaponIndex) {
    // An index outside the table falls back to record 0, which also gets no enhancement.
    const ItemRecord& weapon = c.items[IsItemIndex(weaponIndex) ? weaponIndex : ITEM_NONE];
    int points = ItemEnhancement(c.items, weaponIndex);
    c.weaponReach = ClampToInteger(weapon.reach + points);
    c.weaponDelay = ClampToInteger(weapon.delay - points);
    c.weaponDamage = ClampToInteger(weapon.potency + 4 * points);
}

void RecalcEquipmentStats(CharacterState& c) {
    const ItemTable& table = c.items;
    int defence = 0;
    for (int slot : EQUIPMENT_SLOTS) {
        // Each slot's value is rounded to a record index. Any value outside the table reads record
        // 0.
        int item = RecordIndexFromValue(table[slot].value);
        // Weapon defence is never enhanced.
        defence += slot == SLOT_WEAPON ? table[item].defence : ArmourDefence(table, item);
    }
    c.defenceRating = ClampToInteger(defence);

    SetWeaponNumbers(c, RecordIndexFromValue(table[SLOT_WEAPON].value));
    // The charge is only ever lowered. A delay of 20 with a charge of 30 leaves the charge at 20,
    // while a delay of 40 leaves it at 30.
    if (c.weaponDelay < c.weaponCharge) c.weaponCharge = c.weaponDelay;
}

}  // namespace tv
