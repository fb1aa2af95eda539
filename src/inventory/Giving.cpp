/*
 * Lists what may be given to the partner and takes items and jades out of the giver's item table.
 * The table changes here; sending the gift is left to the caller, which should send only when a
 * gift reports something given.
 */
#include "inventory/Giving.h"

#include <algorithm>
#include <charconv>

#include "character/Equipment.h"
#include "common/NumberFormat.h"

namespace tv {

std::vector<ItemListEntry> TradeableItemEntries(CharacterState& c) {
    std::vector<ItemListEntry> entries;
    // The range runs from the first health potion to the last record armour slot 4 accepts,
    // clamped to the table.
    const int last = std::min<int>(SlotRangeLast(c, 4), ITEM_TABLE_SIZE - 1);
    for (int i = FIRST_HEALTH_POTION; i <= last; ++i) {
        const ItemRecord& r = c.items[static_cast<std::size_t>(i)];
        if (r.value >= 1) entries.push_back({r.name + " -" + NumberText(r.value), i});
    }
    return entries;
}

ItemGift TakeItemToGive(ItemTable& table, int item) {
    if (!IsItemIndex(item)) return {};
    ItemRecord& r = table[static_cast<std::size_t>(item)];
    if (r.value > 1) {
        r.value -= 1;
        return {true, {}};
    }
    if (r.value < 1) return {};
    // Only the last piece is checked against the equipment slots: with two or more held, one piece
    // goes even while one is worn.
    const bool equipped = std::any_of(EQUIPMENT_SLOTS.begin(), EQUIPMENT_SLOTS.end(), [&](int slot) {
        return table[static_cast<std::size_t>(slot)].value == static_cast<float>(item);
    });
    if (equipped) return {false, "You must not have your only " + r.name + " equipped in order to trade it."};
    r.value = 0;
    return {true, {}};
}

JadeGift TakeJadesToGive(ItemTable& table, const std::string& typed) {
    int amount = 0;
    const char* end = typed.data() + typed.size();
    // An empty string, any non-digit, or an amount of 0 or below returns {} with no refusal. For
    // example, "12a" stops parsing at 'a', so ptr differs from end, and "-5" parses as -5 and
    // fails the last test.
    if (typed.empty() || std::from_chars(typed.data(), end, amount).ptr != end || amount <= 0) return {};
    float& jades = table[REC_JADES].value;
    // Example: typing 50 while holding 30 jades refuses and leaves the 30 untouched.
    if (static_cast<float>(amount) > jades) return {0, "You don't have that much money!"};
    jades -= static_cast<float>(amount);
    return {amount, {}};
}

}  // namespace tv
