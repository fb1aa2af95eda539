#pragma once
#include "character/CharacterState.h"

namespace tv {

// Item ranges of the equipment slots: entry k (1 to 4) armour slot k, entry 5 the weapon.
constexpr int WEAPON_RANGE = 5;
inline Integer& SlotRangeFirst(CharacterState& c, int entry) { return c.slotRangeFirst.at(entry); }
inline Integer& SlotRangeLast(CharacterState& c, int entry) { return c.slotRangeLast.at(entry); }

// Enhancement points (0 to 10) of a magical item for the character's spell level above
// the item's own spell-level requirement; 0 for an item that is not magical.
int ItemEnhancement(const ItemTable& table, int itemIndex);

// What an item adds to the defence rating in an armour slot: its defence plus 3 per
// enhancement point.
int ArmourDefence(const ItemTable& table, int itemIndex);

// The weapon numbers of `weaponIndex` with its enhancement: reach + e, delay - e,
// damage + 4e. The weapon charge is left alone.
void SetWeaponNumbers(CharacterState& character, int weaponIndex);

// Keeps a sum of item numbers inside the Integer range instead of letting it wrap.
Integer ClampToInteger(int value);

// Recomputes the defence rating and the weapon numbers from the five equipment slots and
// caps the weapon charge to the new delay.
void RecalcEquipmentStats(CharacterState& character);

}  // namespace tv
