#pragma once
#include <array>
#include <string>
#include <vector>

#include "character/CharacterState.h"
#include "character/Equipment.h"
#include "inventory/ItemList.h"

namespace tv {

// One list of the equipment screen: the slot record it changes, the slot range entry
// whose items it offers, and the entry that always heads it.
struct EquipmentList {
    int slot;
    int range;
    int firstEntry;
};

// The screen's lists in the order of their controls: the weapon (List1), then armour
// slots 1 to 4 (List2(0) to List2(3)).
inline constexpr std::array<EquipmentList, 5> EQUIPMENT_LISTS{{
    {SLOT_WEAPON, WEAPON_RANGE, UNARMED_ITEM},
    {SLOT_ARMOUR_1, 1, ITEM_NONE},
    {SLOT_ARMOUR_2, 2, ITEM_NONE},
    {SLOT_ARMOUR_3, 3, ITEM_NONE},
    {SLOT_ARMOUR_4, 4, ITEM_NONE},
}};

// The heading entry (by name alone: the unarmed choice or "None"), then every item of the
// slot's range the character has, as its name, "-" and its count in plain digits
// ("Long Sword-1"). An item of count 0 is not offered, even when it is worn.
std::vector<ItemListEntry> SlotEntries(const CharacterState& character, const EquipmentList& list);

// The record index the slot holds now.
int EquippedItem(const CharacterState& character, const EquipmentList& list);

// The line of `entries` that stands for the slot's item, -1 when none does.
int EquippedEntry(const std::vector<ItemListEntry>& entries, const CharacterState& character,
                  const EquipmentList& list);

// Opening the screen: recounts the enhanced armour pieces and tells, per list, whether the
// worn item's caption is red (the weapon: enhanced; armour: magical, a spell level above 0,
// and above the item's own spell-level requirement when it has one).
std::array<bool, 5> OpenEquipment(CharacterState& character);

// "Need at least 5 Spell Level": the refusal of an item whose requirement fails.
std::string RequirementMessage(const ItemTable& table, int item);

struct SlotChange {
    bool changed = false;  // false: the item was worn already, or it was refused
    std::string refusal;   // the requirement message when refused, else ""
    bool redCaption = false;
};

// Puts `item` into the list's slot, updating the defence rating, the enhanced armour count
// and, for the weapon, the weapon numbers (the new weapon starts uncharged). A refused item
// changes nothing.
SlotChange ChangeSlot(CharacterState& character, const EquipmentList& list, int item);

}  // namespace tv
