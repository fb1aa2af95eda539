/*
 * Builds the equipment screen's slot lists and applies slot changes to the character. SlotEntries
 * and EquippedEntry give each list its lines and the line of the worn item. OpenEquipment resets
 * enhancedArmourCount, recounts it and picks the red captions when the screen opens. ChangeSlot
 * then keeps defenceRating and that count current by taking off the old item's share before adding
 * the new one's. The count ChangeSlot adjusts is the one OpenEquipment last set.
 */
#include "inventory/EquipmentChanges.h"

#include <algorithm>

#include "common/NumberFormat.h"

namespace tv {

namespace {

bool IsWeapon(const EquipmentList& list) { return list.slot == SLOT_WEAPON; }

// The piece counts as enhanced for the caption colour while the screen is open: the rule
// of a slot change, which differs from the rule applied when the screen opens.
bool CountsAsEnhanced(const ItemTable& t, int item) {
    const ItemRecord& r = t[item];
    // Needs positive defence, a magical flag and a spell level above 0; the item's own requirement
    // is not consulted here.
    return r.defence > 0 && r.magical != 0 && t[REC_SPELL_LEVEL].value > 0;
}

// Example: with spell level 3 and an item requiring spell level 5, 3 - 5 = -2, so the item is not
// red. An item whose requirement is another statistic is red whenever it is magical and spell
// level is above 0. Defence is not checked.
bool EnhancedOnOpening(const ItemTable& t, int item) {
    const ItemRecord& r = t[item];
    const Single spellLevel = t[REC_SPELL_LEVEL].value;
    if (r.magical == 0 || !(spellLevel > 0)) return false;
    return r.reqStat != REC_SPELL_LEVEL || spellLevel - static_cast<Single>(r.reqValue) > 0;
}

}  // namespace

std::vector<ItemListEntry> SlotEntries(const CharacterState& c, const EquipmentList& list) {
    const ItemTable& t = c.items;
    std::vector<ItemListEntry> entries{{t[list.firstEntry].name, list.firstEntry}};
    // Record 0 is skipped and the upper end is clamped to the table, so a range entry past the
    // table's bounds still indexes only valid records.
    const int first = std::max<int>(1, c.slotRangeFirst.at(static_cast<std::size_t>(list.range)));
    const int last = std::min<int>(ITEM_TABLE_SIZE - 1, c.slotRangeLast.at(static_cast<std::size_t>(list.range)));
    for (int i = first; i <= last; ++i)
        if (t[i].value > 0) entries.push_back({t[i].name + "-" + PlainNumberText(t[i].value), i});
    return entries;
}

int EquippedItem(const CharacterState& c, const EquipmentList& list) {
    return RecordIndexFromValue(c.items[list.slot].value);
}

// Gives -1 when the worn item is not among the lines, as with a worn item of count 0 that
// SlotEntries left out, unless it is the heading item itself.
int EquippedEntry(const std::vector<ItemListEntry>& entries, const CharacterState& c, const EquipmentList& list) {
    const int worn = EquippedItem(c, list);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].item == worn) return static_cast<int>(i);
    return -1;
}

std::array<bool, 5> OpenEquipment(CharacterState& c) {
    std::array<bool, 5> red{};
    c.enhancedArmourCount = 0;
    for (std::size_t i = 0; i < EQUIPMENT_LISTS.size(); ++i) {
        const EquipmentList& list = EQUIPMENT_LISTS[i];
        const int item = EquippedItem(c, list);
        if (IsWeapon(list)) {
            // The weapon's flag comes from ItemEnhancement and never enters enhancedArmourCount;
            // only the four armour lists are counted.
            red[i] = ItemEnhancement(c.items, item) > 0;
        } else {
            red[i] = EnhancedOnOpening(c.items, item);
            if (red[i]) ++c.enhancedArmourCount;
        }
    }
    return red;
}

std::string RequirementMessage(const ItemTable& t, int item) {
    const ItemRecord& r = t[item];
    const ItemRecord& stat = t[IsItemIndex(r.reqStat) ? r.reqStat : ITEM_NONE];
    return "Need at least" + NumberText(static_cast<float>(r.reqValue)) + " " + stat.name;
}

SlotChange ChangeSlot(CharacterState& c, const EquipmentList& list, int item) {
    SlotChange result;
    const int old = EquippedItem(c, list);
    // An out-of-table index, or the item already worn, returns changed false with an empty
    // refusal, and the caller then does nothing.
    if (!IsItemIndex(item) || item == old) return result;
    if (!RequirementHolds(c.items, item)) {
        result.refusal = RequirementMessage(c.items, item);
        return result;
    }
    ItemTable& t = c.items;
    if (IsWeapon(list)) {
        // Weapon defence is never enhanced.
        c.defenceRating = ClampToInteger(c.defenceRating - t[old].defence + t[item].defence);
        t[list.slot].value = static_cast<Single>(item);
        SetWeaponNumbers(c, item);
        c.weaponCharge = 0;  // a new weapon starts uncharged
    } else {
        // The old armour's defence comes off before the slot changes and the new one's goes on
        // after, each step clamped; the enhanced count moves the same way, using CountsAsEnhanced
        // for both pieces.
        c.defenceRating = ClampToInteger(c.defenceRating - ArmourDefence(t, old));
        if (CountsAsEnhanced(t, old)) --c.enhancedArmourCount;
        t[list.slot].value = static_cast<Single>(item);
        c.defenceRating = ClampToInteger(c.defenceRating + ArmourDefence(t, item));
        if (CountsAsEnhanced(t, item)) ++c.enhancedArmourCount;
    }
    result.changed = true;
    // The caption colour uses ItemEnhancement for armour as well, not the rule that moved the
    // count.
    result.redCaption = ItemEnhancement(t, item) > 0;
    return result;
}

}  // namespace tv
